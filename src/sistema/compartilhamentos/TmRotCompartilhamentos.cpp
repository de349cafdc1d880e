#include "sistema/compartilhamentos/TmRotCompartilhamentos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

#include "base/CaminhoWindows.h"
#include "sistema/compartilhamentos/internal/CaminhoRede.h"
#include "sistema/compartilhamentos/internal/FilaCups.h"
#include "sistema/compartilhamentos/internal/MontagemGvfs.h"

namespace {

struct TCredenciais {
    QString Usuario;
    QString Dominio;
    QString Senha;
};

// gio reads its answers line by line: a line break in one would answer the next question.
std::optional<TCredenciais> LerCredenciais(const QString& usuario, const QString& senha,
                                           QString& motivo) {
    if (CaminhoRede::TemControle(usuario) || CaminhoRede::TemControle(senha)) {
        motivo = QStringLiteral("the user and password cannot hold control characters");
        return std::nullopt;
    }
    const qsizetype barra = usuario.indexOf(u'\\');
    return TCredenciais{usuario.mid(barra + 1), barra < 0 ? QString() : usuario.left(barra), senha};
}

// "Z" for "Z:", "z:", "Z:\" or "Z:/"; "" for anything else, drive C: included.
QString LetraDrive(const QString& nome) {
    static const QRegularExpression forma(QStringLiteral("^([A-Za-z]):[\\\\/]?$"));
    const QRegularExpressionMatch achado = forma.match(nome.trimmed());
    const QString letra = achado.hasMatch() ? achado.captured(1).toUpper() : QString();
    return letra == QLatin1String("C") ? QString() : letra;
}

// The folder of the drives' links, opened once without following a link, so every change in it
// happens in that one folder and a link is only ever read, made or removed as a link.
class TPastaDrives {
public:
    explicit TPastaDrives(QString& motivo) {
        const QString caminho = CaminhoWindows::PastaUnidadesRede();
        if (QDir().mkpath(caminho))
            fd_ = open(QFile::encodeName(caminho).constData(),
                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0)
            motivo = QStringLiteral("the drives' folder %1 cannot be opened").arg(caminho);
    }
    ~TPastaDrives() {
        if (fd_ >= 0)
            close(fd_);
    }
    TPastaDrives(const TPastaDrives&) = delete;
    TPastaDrives& operator=(const TPastaDrives&) = delete;

    bool Aberta() const { return fd_ >= 0; }

    // Where the drive's link leads; "" when there is no link at its name.
    QString Alvo(const QString& letra) const {
        char alvo[PATH_MAX];
        const ssize_t tamanho =
            readlinkat(fd_, QFile::encodeName(letra).constData(), alvo, sizeof alvo);
        const bool inteiro = tamanho > 0 && tamanho < ssize_t(sizeof alvo);
        return inteiro ? QFile::decodeName(QByteArray(alvo, tamanho)) : QString();
    }

    // Whether a drive other than letra leads into the mount raiz.
    bool OutraLeva(const QString& letra, const QString& raiz) const {
        for (const QString& outra :
             QDir(CaminhoWindows::PastaUnidadesRede())
                 .entryList(QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (outra != letra && MontagemGvfs::RaizMontagem(Alvo(outra)) == raiz)
                return true;
        }
        return false;
    }

    // A new link under a name of its own, then renamed over the drive's old link: never through
    // it, and never over a file or folder that is not a link.
    bool Ligar(const QString& letra, const QString& alvo, QString& motivo) const {
        const QByteArray nome = QFile::encodeName(letra);
        struct stat dados {};
        if (fstatat(fd_, nome.constData(), &dados, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISLNK(dados.st_mode)) {
            motivo = QStringLiteral("%1 holds a file or folder of its own, not a drive's link")
                         .arg(CaminhoWindows::PastaUnidadesRede() + u'/' + letra);
            return false;
        }
        const QByteArray novo =
            "." + nome + "." + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        if (symlinkat(QFile::encodeName(alvo).constData(), fd_, novo.constData()) != 0 ||
            renameat(fd_, novo.constData(), fd_, nome.constData()) != 0) {
            motivo = QStringLiteral("the drive's link cannot be made: ") +
                     QString::fromLocal8Bit(strerror(errno));
            unlinkat(fd_, novo.constData(), 0);
            return false;
        }
        return true;
    }

    // Removes the drive's link (never what it leads to).
    bool Desligar(const QString& letra, QString& motivo) const {
        if (unlinkat(fd_, QFile::encodeName(letra).constData(), 0) == 0)
            return true;
        motivo = QStringLiteral("the drive's link cannot be removed: ") +
                 QString::fromLocal8Bit(strerror(errno));
        return false;
    }

private:
    int fd_ = -1;
};

bool LigarDisco(const QString& letra, const TCaminhoRede& caminho, const QString& url,
                QString& motivo) {
    const QString local = MontagemGvfs::CaminhoLocal(url);
    if (local.isEmpty()) {
        motivo =
            QStringLiteral("GVfs shows %1 in no local folder (gvfsd-fuse does not run)").arg(url);
        return false;
    }
    const QString alvo = QStringList(QStringList{local} + caminho.Pastas).join(u'/');
    if (!MontagemGvfs::PastaAbre(alvo)) {
        motivo =
            QStringLiteral("%1 is no folder that can be read").arg(CaminhoRede::UrlSmb(caminho));
        return false;
    }
    const TPastaDrives pasta(motivo);
    return pasta.Aberta() && pasta.Ligar(letra, alvo, motivo);
}

// A share mounted for this mapping alone is unmounted again when the mapping fails; one the
// user or another drive had mounted stays.
bool ConectarDisco(const QString& letra, const TCaminhoRede& caminho,
                   const TCredenciais& credenciais, QString& motivo) {
    const QString url =
        CaminhoRede::UrlSmb({caminho.Servidor, caminho.Porta, caminho.Compartilhamento, {}});
    const bool montadaAntes = !MontagemGvfs::CaminhoLocal(url).isEmpty();
    if (!MontagemGvfs::Montar(url, credenciais.Usuario, credenciais.Dominio, credenciais.Senha,
                              motivo))
        return false;
    if (LigarDisco(letra, caminho, url, motivo))
        return true;
    if (const QString local = MontagemGvfs::CaminhoLocal(url); !montadaAntes && !local.isEmpty()) {
        QString semEfeito;  // the mapping's own reason is the one reported
        MontagemGvfs::Desmontar(local, semEfeito);
    }
    return false;
}

bool DesconectarDisco(const QString& letra, QString& motivo) {
    const TPastaDrives pasta(motivo);
    if (!pasta.Aberta())
        return false;
    const QString alvo = pasta.Alvo(letra);
    if (alvo.isEmpty()) {
        motivo = QStringLiteral("%1: is not mapped").arg(letra);
        return false;
    }
    const QString raiz = MontagemGvfs::RaizMontagem(alvo);
    if (!raiz.isEmpty() && QFileInfo::exists(raiz) && !pasta.OutraLeva(letra, raiz) &&
        !MontagemGvfs::Desmontar(alvo, motivo))
        return false;
    return pasta.Desligar(letra, motivo);
}

QString Codificado(const QString& texto) {
    return QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

// The device address of the share's printer: "smb://user:password@domain/server:port/printer",
// as CUPS's smb back end reads it, each part percent-encoded.
QString DispositivoSmb(const TCaminhoRede& caminho, const TCredenciais& credenciais) {
    QString antes;
    if (!credenciais.Usuario.isEmpty())
        antes = Codificado(credenciais.Usuario) + u':' + Codificado(credenciais.Senha) + u'@';
    if (!credenciais.Dominio.isEmpty())
        antes += Codificado(credenciais.Dominio) + u'/';
    return CaminhoRede::UrlSmb(caminho, antes);
}

bool FilaValida(const QString& porta, QString& motivo) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_-]{1,127}$"));
    if (nome.match(porta).hasMatch())
        return true;
    motivo = QStringLiteral("\"%1\" is not a printer port name (letters, digits, \"_\", \"-\")")
                 .arg(porta);
    return false;
}

}  // namespace

namespace TmRot {

QString PastaDrive(const QString& Drive) {
    const QString letra = LetraDrive(Drive);
    return letra.isEmpty() ? QString() : CaminhoWindows::RaizDrive(letra.front());
}

bool NetConnect(const QString& DriveOrPort, const QString& NetworkPath, const QString& User,
                const QString& Password, QString& asMotivo) {
    asMotivo.clear();
    const std::optional<TCaminhoRede> caminho = CaminhoRede::Ler(NetworkPath, asMotivo);
    const std::optional<TCredenciais> credenciais =
        caminho ? LerCredenciais(User, Password, asMotivo) : std::nullopt;
    if (!credenciais)
        return false;
    if (!DriveOrPort.contains(u':')) {
        if (!caminho->Pastas.isEmpty()) {
            asMotivo = QStringLiteral("a printer is a share of its own, without folders");
            return false;
        }
        return FilaValida(DriveOrPort, asMotivo) &&
               FilaCups::Adicionar(DriveOrPort, DispositivoSmb(*caminho, *credenciais), asMotivo);
    }
    const QString letra = LetraDrive(DriveOrPort);
    if (letra.isEmpty()) {
        asMotivo = QStringLiteral("\"%1\" is not a drive letter other than C:").arg(DriveOrPort);
        return false;
    }
    return ConectarDisco(letra, *caminho, *credenciais, asMotivo);
}

bool NetConnect(const QString& DriveOrPort, const QString& NetworkPath, const QString& User,
                const QString& Password) {
    QString motivo;
    return NetConnect(DriveOrPort, NetworkPath, User, Password, motivo);
}

bool NetDisconnect(const QString& DriveOrPort, QString& asMotivo) {
    asMotivo.clear();
    if (!DriveOrPort.contains(u':'))
        return FilaValida(DriveOrPort, asMotivo) && FilaCups::Remover(DriveOrPort, asMotivo);
    const QString letra = LetraDrive(DriveOrPort);
    if (letra.isEmpty()) {
        asMotivo = QStringLiteral("\"%1\" is not a drive letter other than C:").arg(DriveOrPort);
        return false;
    }
    return DesconectarDisco(letra, asMotivo);
}

bool NetDisconnect(const QString& DriveOrPort) {
    QString motivo;
    return NetDisconnect(DriveOrPort, motivo);
}

}  // namespace TmRot
