// make-install-tree DIR: writes the default install tree into DIR (--help: the usage).
#include "ArvoreInstalacao.h"
#include "ui/shell/Mensagens.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Drawing text needs a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString uso = QStringLiteral("uso: make-install-tree PASTA\n");
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        QTextStream(stdout) << uso;
        return 0;
    }
    // An option it does not know is not taken for a folder's name (a folder
    // whose name starts with "-" is given as "./-nome").
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        if (args.size() == 2)
            QTextStream(stderr) << "opção desconhecida: " << args[1] << '\n';
        QTextStream(stderr) << uso;
        return 2;
    }
    try {
        ArvoreInstalacao::constroi(args[1]);
    } catch (const ErroPrograma& e) {
        QTextStream(stderr) << "erro: " << e.mensagem() << '\n';
        return 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "erro: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
