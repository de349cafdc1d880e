#include "sistema/compartilhamentos/TmRotCompartilhamentos.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <thread>

#include "base/CaminhoWindows.h"
#include "sistema/compartilhamentos/internal/CaminhoRede.h"
#include "sistema/compartilhamentos/internal/MontagemGvfs.h"

namespace {

TEST(CaminhoRede, UncAndSlashFormsReadIntoServerPortShareAndFolders) {
    const struct {
        const char* caminho;
        const char* servidor;
        int porta;
        const char* compartilhamento;
        QStringList pastas;
        const char* url;
    } casos[] = {
        {"\\\\srv\\dados", "srv", 0, "dados", {}, "smb://srv/dados"},
        {" //srv/dados/ ", "srv", 0, "dados", {}, "smb://srv/dados"},
        {"\\\\srv/dados\\\\a", "srv", 0, "dados", {"a"}, "smb://srv/dados/a"},
        {"\\\\10.0.0.5:4450\\c$\\Notas fiscais\\Março",
         "10.0.0.5",
         4450,
         "c$",
         {"Notas fiscais", "Março"},
         "smb://10.0.0.5:4450/c%24/Notas%20fiscais/Mar%C3%A7o"},
        {"//[::1]:445/x%y", "[::1]", 445, "x%y", {}, "smb://[::1]:445/x%25y"},
        {"//[fe80::1]/x", "[fe80::1]", 0, "x", {}, "smb://[fe80::1]/x"},
        {"//caixa_01.loja-3.local/pdv",
         "caixa_01.loja-3.local",
         0,
         "pdv",
         {},
         "smb://caixa_01.loja-3.local/pdv"},
    };
    for (const auto& c : casos) {
        QString motivo;
        const auto lido = CaminhoRede::Ler(QString::fromUtf8(c.caminho), motivo);
        ASSERT_TRUE(lido) << c.caminho << ": " << motivo.toStdString();
        EXPECT_EQ(lido->Servidor, QString::fromUtf8(c.servidor)) << c.caminho;
        EXPECT_EQ(lido->Porta, c.porta) << c.caminho;
        EXPECT_EQ(lido->Compartilhamento, QString::fromUtf8(c.compartilhamento)) << c.caminho;
        EXPECT_EQ(lido->Pastas, c.pastas) << c.caminho;
        EXPECT_EQ(CaminhoRede::UrlSmb(*lido), QString::fromUtf8(c.url)) << c.caminho;
    }
}

TEST(CaminhoRede, AnythingElseIsRefusedWithAReason) {
    const char* const recusados[] = {
        "",
        "srv\\dados",
        "\\srv\\dados",
        "\\\\\\srv\\dados",
        "\\\\srv",
        "\\\\srv\\",
        "\\\\-o\\x",
        "\\\\srv:0\\x",
        "\\\\srv:99999\\x",
        "\\\\srv:+1\\x",
        "\\\\srv:\\x",
        "\\\\a b\\x",
        "\\\\srv@evil\\x",
        "\\\\[zz]\\x",
        "\\\\srv\\a;b",
        "\\\\srv\\a:b",
        "\\\\srv\\x\\..\\y",
        "\\\\srv\\x\\.",
        "\\\\srv\\x\\a\nb",
        "\\\\srv\\x\\a*",
        "smb://srv/x",
    };
    for (const char* caminho : recusados) {
        QString motivo;
        EXPECT_FALSE(CaminhoRede::Ler(QString::fromUtf8(caminho), motivo)) << caminho;
        EXPECT_FALSE(motivo.isEmpty()) << caminho;
    }
}

// Bad names, paths and credentials are refused before any mount or queue is asked for, and the
// drives' folder stays empty.
TEST(NetConnect, BadInputIsRefusedWithAReasonAndChangesNothing) {
    QTemporaryDir dados;
    qputenv("XDG_DATA_HOME", dados.path().toLocal8Bit());
    const char* const unc = "\\\\127.0.0.1\\x";
    const struct {
        const char* nome;
        const char* caminho;
        const char* usuario;
        const char* senha;
    } casos[] = {
        {"C:", unc, "u", "s"},
        {"c:\\", unc, "u", "s"},
        {"ZZ:", unc, "u", "s"},
        {"Z:x", unc, "u", "s"},
        {"1:", unc, "u", "s"},
        {":", unc, "u", "s"},
        {"Z:", "\\\\srv", "u", "s"},
        {"Z:", unc, "u", "s\nx"},
        {"Z:", unc, "u\r", "s"},
        {"../x", unc, "u", "s"},
        {"a b", unc, "u", "s"},
        {"", unc, "u", "s"},
        {"LPT1", "\\\\127.0.0.1\\x\\pasta", "u", "s"},
        {"LPT1", "//-x/y", "", ""},
    };
    for (const auto& c : casos) {
        QString motivo;
        EXPECT_FALSE(TmRot::NetConnect(QString::fromUtf8(c.nome), QString::fromUtf8(c.caminho),
                                       QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha),
                                       motivo))
            << c.nome << " " << c.caminho;
        EXPECT_FALSE(motivo.isEmpty()) << c.nome << " " << c.caminho;
    }
    for (const char* nome : {"C:", "Q:", "q:/", "../x", ""}) {
        QString motivo;
        EXPECT_FALSE(TmRot::NetDisconnect(QString::fromUtf8(nome), motivo)) << nome;
        EXPECT_FALSE(motivo.isEmpty()) << nome;
    }
    EXPECT_EQ(TmRot::PastaDrive(QStringLiteral("z:\\")),
              dados.path() + QStringLiteral("/orvane/unidades/Z"));
    EXPECT_EQ(TmRot::PastaDrive(QStringLiteral("C:")), QString());
    EXPECT_TRUE(
        QDir(dados.path() + QStringLiteral("/orvane/unidades"))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
            .isEmpty());
    qunsetenv("XDG_DATA_HOME");
}

quint16 PortaLivre() {
    QTcpServer servidor;
    return servidor.listen(QHostAddress::LocalHost) ? servidor.serverPort() : 0;
}

bool EsperarPorta(quint16 porta) {
    for (QDeadlineTimer prazo(15000); !prazo.hasExpired(); QThread::msleep(100)) {
        QTcpSocket conexao;
        conexao.connectToHost(QHostAddress::LocalHost, porta);
        if (conexao.waitForConnected(500))
            return true;
    }
    return false;
}

QByteArray Ler(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

bool Escrever(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::WriteOnly) && arquivo.write(conteudo) == conteudo.size();
}

QString Rodar(const QString& programa, const QStringList& argumentos, int* codigo = nullptr,
              const QByteArray& entrada = {}) {
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    processo.write(entrada);
    processo.closeWriteChannel();
    processo.waitForFinished(60000);
    if (codigo)
        *codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    return QString::fromUtf8(processo.readAll());
}

bool Instalado(const QString& programa) {
    return !QStandardPaths::findExecutable(programa).isEmpty() ||
           !QStandardPaths::findExecutable(programa, {QStringLiteral("/usr/sbin")}).isEmpty();
}

const QString kSenha = QStringLiteral("s3:gr@do ç");

// A Samba server of the test's own on loopback: its files in a temporary folder, a share "docs"
// (with a folder "sub"), a printer "Balcão 1" whose jobs land in Impressos(), and a user, the
// caller's, with the password kSenha.
class ServidorSmb {
public:
    ServidorSmb() {
        if (!Instalado(QStringLiteral("smbd")) || !Instalado(QStringLiteral("smbpasswd")))
            return;
        const QString raiz = pasta_.path();
        for (const char* sub : {"private", "lock", "state", "cache", "pid", "ncalrpc", "docs/sub",
                                "fila", "impressos"})
            QDir().mkpath(raiz + u'/' + QLatin1String(sub));
        QFile::setPermissions(raiz + QStringLiteral("/fila"), QFileDevice::Permissions(0x7777));
        Escrever(raiz + QStringLiteral("/docs/oi.txt"), "ol\xc3\xa1");
        Escrever(raiz + QStringLiteral("/docs/sub/f.txt"), "sub");
        porta_ = PortaLivre();
        const QString conf = raiz + QStringLiteral("/smb.conf");
        Escrever(conf, QStringLiteral("[global]\n"
                                      "smb ports = %2\ninterfaces = 127.0.0.1\n"
                                      "bind interfaces only = yes\n"
                                      "private dir = %1/private\nlock directory = %1/lock\n"
                                      "state directory = %1/state\ncache directory = %1/cache\n"
                                      "pid directory = %1/pid\nncalrpc dir = %1/ncalrpc\n"
                                      "log file = %1/log.%m\n"
                                      "passdb backend = tdbsam:%1/private/passdb.tdb\n"
                                      "server role = standalone server\nmap to guest = never\n"
                                      "load printers = no\nprintcap name = /dev/null\n"
                                      "disable spoolss = yes\nprinting = bsd\n"
                                      "lpq command = /bin/true\nlprm command = /bin/true\n"
                                      "[docs]\npath = %1/docs\nread only = no\n"
                                      "[Balcão 1]\npath = %1/fila\nprintable = yes\n"
                                      "print command = cp %s %1/impressos/; rm %s\n")
                           .arg(raiz)
                           .arg(porta_)
                           .toUtf8());
        usuario_ = QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
        int codigo = -1;
        Rodar(QStringLiteral("smbpasswd"),
              {QStringLiteral("-c"), conf, QStringLiteral("-a"), QStringLiteral("-s"), usuario_},
              &codigo, (kSenha + u'\n' + kSenha + u'\n').toUtf8());
        if (codigo != 0)
            return;
        smbd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        smbd_.setStandardOutputFile(raiz + QStringLiteral("/smbd.out"));
        // In a process group of its own (smbd's default): ending, it signals its whole group.
        smbd_.start(QStringLiteral("smbd"), {QStringLiteral("--foreground"), QStringLiteral("-s"),
                                             conf, QStringLiteral("--debug-stdout")});
        pronto_ = smbd_.waitForStarted() && EsperarPorta(porta_);
    }
    ~ServidorSmb() {
        smbd_.terminate();
        if (!smbd_.waitForFinished(5000))
            smbd_.kill();
        smbd_.waitForFinished();
    }
    ServidorSmb(const ServidorSmb&) = delete;
    ServidorSmb& operator=(const ServidorSmb&) = delete;

    bool Pronto() const { return pronto_; }
    QString Unc(const QString& resto) const {
        return QStringLiteral("\\\\127.0.0.1:%1\\").arg(porta_) + resto;
    }
    QString Docs() const { return pasta_.path() + QStringLiteral("/docs"); }
    QString Impressos() const { return pasta_.path() + QStringLiteral("/impressos"); }
    quint16 Porta() const { return porta_; }
    const QString& Usuario() const { return usuario_; }

private:
    QTemporaryDir pasta_;
    QProcess smbd_;
    quint16 porta_ = 0;
    QString usuario_;
    bool pronto_ = false;
};

// The user's session as GVfs needs it: a session bus of the test's own and a runtime folder
// where GVfs's FUSE bridge shows the mounts; the user's data folder (the drives' links) apart.
class Compartilhamentos : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Instalado(QStringLiteral("gio")) || !QFileInfo::exists(QStringLiteral("/dev/fuse")) ||
            !QFileInfo::exists(QStringLiteral("/usr/libexec/gvfsd-smb")) ||
            !QFileInfo::exists(QStringLiteral("/usr/libexec/gvfsd-fuse")))
            GTEST_SKIP() << "GVfs with its smb back end and FUSE bridge is not installed";
        if (!smb_.Pronto())
            GTEST_SKIP() << "smbd cannot run here";
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", dados_.path().toLocal8Bit());
        barramento_.start(QStringLiteral("dbus-daemon"),
                          {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"),
                           QStringLiteral("--print-address=1"), QStringLiteral("--nofork")});
        ASSERT_TRUE(barramento_.waitForReadyRead(10000));
        qputenv("DBUS_SESSION_BUS_ADDRESS", barramento_.readLine().trimmed());
    }
    void TearDown() override {
        // What a failed test left mounted goes first, so the bridge leaves the runtime folder.
        for (const QString& montagem :
             QDir(MontagemGvfs::PastaFuse()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            Rodar(QStringLiteral("gio"), {QStringLiteral("mount"), QStringLiteral("-u"),
                                          MontagemGvfs::PastaFuse() + u'/' + montagem});
        barramento_.kill();
        barramento_.waitForFinished();
        // The bridge leaves with the bus; its folder is removed with the runtime folder.
        for (QDeadlineTimer prazo(10000); PonteMontada() && !prazo.hasExpired();)
            QThread::msleep(100);
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_DATA_HOME");
    }
    static bool PonteMontada() {
        return Ler(QStringLiteral("/proc/self/mounts"))
            .contains(' ' + QFile::encodeName(MontagemGvfs::PastaFuse()) + ' ');
    }
    QStringList Montagens() const {
        return QDir(MontagemGvfs::PastaFuse()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    ServidorSmb smb_;
    QTemporaryDir runtime_;
    QTemporaryDir dados_;
    QProcess barramento_;
};

TEST_F(Compartilhamentos, DriveLeadsIntoTheShareUntilDisconnectedAndKeepsSharedMounts) {
    QString motivo;
    EXPECT_FALSE(TmRot::NetConnect(QStringLiteral("X:"), smb_.Unc(QStringLiteral("docs")),
                                   smb_.Usuario(), QStringLiteral("errada"), motivo));
    EXPECT_FALSE(motivo.isEmpty());
    EXPECT_FALSE(QFileInfo(TmRot::PastaDrive(QStringLiteral("X:"))).isSymLink());
    // A folder the share does not have maps nothing and leaves the share unmounted.
    EXPECT_FALSE(TmRot::NetConnect(QStringLiteral("X:"), smb_.Unc(QStringLiteral("docs/nada")),
                                   smb_.Usuario(), kSenha, motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("no folder"))) << motivo.toStdString();
    EXPECT_FALSE(QFileInfo(TmRot::PastaDrive(QStringLiteral("X:"))).isSymLink());
    EXPECT_TRUE(Montagens().isEmpty()) << Montagens().join(u' ').toStdString();

    ASSERT_TRUE(TmRot::NetConnect(QStringLiteral("Z:"), smb_.Unc(QStringLiteral("docs")),
                                  QStringLiteral("WORKGROUP\\") + smb_.Usuario(), kSenha, motivo))
        << motivo.toStdString();
    const QString z = TmRot::PastaDrive(QStringLiteral("Z:"));
    EXPECT_EQ(Ler(z + QStringLiteral("/oi.txt")), "ol\xc3\xa1");
    ASSERT_TRUE(Escrever(z + QStringLiteral("/novo.txt"), "do caixa"));
    EXPECT_EQ(Ler(smb_.Docs() + QStringLiteral("/novo.txt")), "do caixa");
    // The library's paths reach the share through the drive letter.
    EXPECT_EQ(Ler(CaminhoWindows::Mapear(QStringLiteral("z:\\NOVO.txt"))), "do caixa");

    // A folder of the share, with the other spelling of the path and the drive.
    ASSERT_TRUE(TmRot::NetConnect(QStringLiteral("y:\\"),
                                  smb_.Unc(QStringLiteral("docs/sub/")).replace(u'\\', u'/'),
                                  smb_.Usuario(), kSenha, motivo))
        << motivo.toStdString();
    EXPECT_EQ(Ler(TmRot::PastaDrive(QStringLiteral("Y:")) + QStringLiteral("/f.txt")), "sub");
    EXPECT_FALSE(TmRot::NetConnect(QStringLiteral("W:"), smb_.Unc(QStringLiteral("docs\\nada")),
                                   smb_.Usuario(), kSenha, motivo));
    EXPECT_EQ(Montagens().size(), 1);

    // Z: goes; Y: leads into the same mount, which stays until Y: goes too.
    ASSERT_TRUE(TmRot::NetDisconnect(QStringLiteral("Z:"), motivo)) << motivo.toStdString();
    EXPECT_FALSE(QFileInfo(z).isSymLink());
    EXPECT_EQ(Ler(TmRot::PastaDrive(QStringLiteral("Y:")) + QStringLiteral("/f.txt")), "sub");
    ASSERT_TRUE(TmRot::NetDisconnect(QStringLiteral("Y:"), motivo)) << motivo.toStdString();
    EXPECT_TRUE(Montagens().isEmpty());
    EXPECT_FALSE(TmRot::NetDisconnect(QStringLiteral("Z:"), motivo));
    EXPECT_EQ(Ler(smb_.Docs() + QStringLiteral("/oi.txt")), "ol\xc3\xa1");
}

// A folder of the user's at the drive's name is never replaced; a link there (a drive mapped
// before, or planted) is replaced as a link, and what it led to is left alone.
TEST_F(Compartilhamentos, WhatStandsAtTheDrivesNameIsNeverWrittenThrough) {
    QString motivo;
    const QString w = TmRot::PastaDrive(QStringLiteral("W:"));
    const QString v = TmRot::PastaDrive(QStringLiteral("V:"));
    ASSERT_TRUE(QDir().mkpath(w));
    ASSERT_TRUE(Escrever(w + QStringLiteral("/meu.txt"), "meu"));
    EXPECT_FALSE(TmRot::NetConnect(QStringLiteral("W:"), smb_.Unc(QStringLiteral("docs")),
                                   smb_.Usuario(), kSenha, motivo));
    EXPECT_TRUE(motivo.contains(w)) << motivo.toStdString();
    EXPECT_EQ(Ler(w + QStringLiteral("/meu.txt")), "meu");
    EXPECT_FALSE(TmRot::NetDisconnect(QStringLiteral("W:"), motivo));
    EXPECT_EQ(Ler(w + QStringLiteral("/meu.txt")), "meu");

    for (const QString& sufixo : {QString(), QStringLiteral("/"), QStringLiteral("/.")}) {
        ASSERT_TRUE(QFile::link(w + sufixo, v));
        ASSERT_TRUE(TmRot::NetConnect(QStringLiteral("V:"), smb_.Unc(QStringLiteral("docs")),
                                      smb_.Usuario(), kSenha, motivo))
            << motivo.toStdString();
        EXPECT_EQ(Ler(v + QStringLiteral("/oi.txt")), "ol\xc3\xa1");
        EXPECT_EQ(QDir(w).entryList(QDir::Files), QStringList{QStringLiteral("meu.txt")});
        ASSERT_TRUE(TmRot::NetDisconnect(QStringLiteral("V:"), motivo)) << motivo.toStdString();
        EXPECT_FALSE(QFileInfo::exists(v));
        EXPECT_EQ(Ler(w + QStringLiteral("/meu.txt")), "meu");
    }
}

// Two mappings of one drive at once (two programs of the shop starting together): both succeed,
// the drive leads into the share, and no half-made link is left beside it.
TEST_F(Compartilhamentos, TwoMappingsOfOneDriveAtOnceLeaveOneWholeLink) {
    bool feitos[2] = {false, false};
    std::thread outros([&] {
        QString motivo;
        feitos[1] = TmRot::NetConnect(QStringLiteral("U:"), smb_.Unc(QStringLiteral("docs\\sub")),
                                      smb_.Usuario(), kSenha, motivo);
    });
    QString motivo;
    feitos[0] = TmRot::NetConnect(QStringLiteral("U:"), smb_.Unc(QStringLiteral("docs\\sub")),
                                  smb_.Usuario(), kSenha, motivo);
    outros.join();
    EXPECT_TRUE(feitos[0] && feitos[1]) << motivo.toStdString();
    EXPECT_EQ(Ler(TmRot::PastaDrive(QStringLiteral("U:")) + QStringLiteral("/f.txt")), "sub");
    EXPECT_EQ(QDir(QFileInfo(TmRot::PastaDrive(QStringLiteral("U:"))).path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("U")});
    EXPECT_TRUE(TmRot::NetDisconnect(QStringLiteral("U:")));
}

// A CUPS server of the test's own on loopback, its settings and state in a temporary folder,
// open to every request; the library's CUPS client is pointed at it (CUPS_SERVER).
class ServidorCups : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Instalado(QStringLiteral("cupsd")) || !Instalado(QStringLiteral("lpstat")))
            GTEST_SKIP() << "cupsd and the CUPS client programs are not installed";
        const QString raiz = pasta_.path();
        for (const char* sub : {"conf", "state", "cache", "spool", "log", "tmp"})
            QDir().mkpath(raiz + u'/' + QLatin1String(sub));
        porta_ = PortaLivre();
        Escrever(raiz + QStringLiteral("/conf/cupsd.conf"),
                 QStringLiteral("Listen 127.0.0.1:%1\nLogLevel warn\nWebInterface No\n"
                                "Browsing No\nDefaultAuthType None\nDirtyCleanInterval 0\n"
                                "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n"
                                "</Limit>\n</Policy>\n")
                     .arg(porta_)
                     .toUtf8());
        Escrever(raiz + QStringLiteral("/conf/cups-files.conf"),
                 QStringLiteral("ServerRoot %1/conf\nStateDir %1/state\nCacheDir %1/cache\n"
                                "RequestRoot %1/spool\nTempDir %1/tmp\n"
                                "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                "PageLog %1/log/page_log\nFileDevice No\n")
                     .arg(raiz)
                     .toUtf8());
        cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
        cupsd_.start(
            QStringLiteral("cupsd"),
            {QStringLiteral("-f"), QStringLiteral("-c"), raiz + QStringLiteral("/conf/cupsd.conf"),
             QStringLiteral("-s"), raiz + QStringLiteral("/conf/cups-files.conf")});
        ASSERT_TRUE(cupsd_.waitForStarted() && EsperarPorta(porta_));
        qputenv("CUPS_SERVER", Servidor().toLatin1());
    }
    void TearDown() override {
        cupsd_.terminate();
        cupsd_.waitForFinished();
        qunsetenv("CUPS_SERVER");
    }
    QString Servidor() const { return QStringLiteral("127.0.0.1:%1").arg(porta_); }
    QString Lpstat(const QStringList& argumentos, int* codigo = nullptr) const {
        return Rodar(QStringLiteral("lpstat"),
                     QStringList{QStringLiteral("-h"), Servidor()} + argumentos, codigo);
    }
    // The queue's device address as the server keeps it (the password unmasked).
    QString DeviceUri(const QString& fila) const {
        for (QDeadlineTimer prazo(10000); !prazo.hasExpired(); QThread::msleep(100)) {
            const QString conf =
                QString::fromUtf8(Ler(pasta_.path() + QStringLiteral("/conf/printers.conf")));
            const qsizetype inicio = conf.indexOf(QStringLiteral("<Printer %1>").arg(fila));
            const qsizetype uri = conf.indexOf(QStringLiteral("DeviceURI "), inicio);
            if (inicio >= 0 && uri >= 0)
                return conf.mid(uri + 10).section(u'\n', 0, 0);
        }
        return {};
    }

    QTemporaryDir pasta_;
    QProcess cupsd_;
    quint16 porta_ = 0;
};

TEST_F(ServidorCups, PrinterPortIsAQueueOnTheShareUntilDisconnected) {
    QString motivo;
    ASSERT_TRUE(TmRot::NetConnect(QStringLiteral("LPT1"),
                                  QStringLiteral("\\\\192.168.0.9:4450\\Balcão 1"),
                                  QStringLiteral("LOJA\\maria"), kSenha, motivo))
        << motivo.toStdString();
    EXPECT_EQ(DeviceUri(QStringLiteral("LPT1")),
              QStringLiteral("smb://maria:s3%3Agr%40do%20%C3%A7@LOJA/192.168.0.9:4450/"
                             "Balc%C3%A3o%201"));
    const QString visto = Lpstat({QStringLiteral("-v"), QStringLiteral("LPT1")});
    EXPECT_TRUE(visto.contains(QStringLiteral("192.168.0.9:4450/Balc"))) << visto.toStdString();
    EXPECT_FALSE(visto.contains(QStringLiteral("s3"))) << visto.toStdString();
    EXPECT_TRUE(Lpstat({QStringLiteral("-p"), QStringLiteral("LPT1")}).contains(u"enabled"));
    EXPECT_TRUE(Lpstat({QStringLiteral("-a"), QStringLiteral("LPT1")}).contains(u"accepting"));

    // CUPS's smb back end, which prints the queue's jobs, reads that address as it is meant: a job
    // sent through it reaches the printer of a real Samba server.
    ServidorSmb smb;
    const QString backend = QStringLiteral("/usr/lib/cups/backend/smb");
    if (smb.Pronto() && QFileInfo(backend).isExecutable()) {
        ASSERT_TRUE(TmRot::NetConnect(
            QStringLiteral("LPT1"), QStringLiteral("//127.0.0.1:%1/Balcão 1").arg(smb.Porta()),
            QStringLiteral("WORKGROUP\\") + smb.Usuario(), kSenha, motivo))
            << motivo.toStdString();
        QTemporaryDir trabalho;
        const QString documento = trabalho.filePath(QStringLiteral("cupom.txt"));
        ASSERT_TRUE(Escrever(documento, "CUPOM 1\n"));
        QProcess envio;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DEVICE_URI"), DeviceUri(QStringLiteral("LPT1")));
        envio.setProcessEnvironment(ambiente);
        envio.setProcessChannelMode(QProcess::ForwardedChannels);
        envio.start(backend, {QStringLiteral("1"), smb.Usuario(), QStringLiteral("cupom"),
                              QStringLiteral("1"), QString(), documento});
        ASSERT_TRUE(envio.waitForFinished(60000));
        EXPECT_EQ(envio.exitCode(), 0);
        QStringList impressos;
        for (QDeadlineTimer prazo(10000); impressos.isEmpty() && !prazo.hasExpired();
             QThread::msleep(100))
            impressos = QDir(smb.Impressos()).entryList(QDir::Files);
        ASSERT_EQ(impressos.size(), 1);
        EXPECT_EQ(Ler(smb.Impressos() + u'/' + impressos.first()), "CUPOM 1\n");
    }

    // Connecting again changes the queue; a guest's has no credentials.
    ASSERT_TRUE(
        TmRot::NetConnect(QStringLiteral("LPT1"), QStringLiteral("//srv/fila"), {}, {}, motivo))
        << motivo.toStdString();
    EXPECT_EQ(DeviceUri(QStringLiteral("LPT1")), QStringLiteral("smb://srv/fila"));

    ASSERT_TRUE(TmRot::NetDisconnect(QStringLiteral("LPT1"), motivo)) << motivo.toStdString();
    int codigo = 0;
    Lpstat({QStringLiteral("-v"), QStringLiteral("LPT1")}, &codigo);
    EXPECT_NE(codigo, 0);
    EXPECT_FALSE(TmRot::NetDisconnect(QStringLiteral("LPT1"), motivo));
    EXPECT_FALSE(motivo.isEmpty());

    cupsd_.terminate();
    cupsd_.waitForFinished();
    EXPECT_FALSE(
        TmRot::NetConnect(QStringLiteral("LPT2"), QStringLiteral("//srv/fila"), {}, {}, motivo));
    EXPECT_FALSE(motivo.isEmpty());
}

}  // namespace
