#pragma once
// While it lives, receives the web addresses the program hands to the
// desktop, instead of a browser: nothing is fetched.
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class Navegador : public QObject {
    Q_OBJECT
public:
    Navegador()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "abre");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abre");
    }
    ~Navegador() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> abertos;
public slots:
    void abre(const QUrl& url) { abertos << url; }
};
