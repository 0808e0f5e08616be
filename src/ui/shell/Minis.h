#pragma once
// Small club badges of the grids, read from their files. A file that changed
// is read again; a missing or unreadable file leaves the badge out and is
// reported once per session, after the paint (cells are drawn on every repaint).
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QString>

class Minis {
public:
    QPixmap figura(const QString& arquivo);

private:
    struct Item {
        qint64 alterado = -1; // modification time, in the file system's own ticks
        qint64 tamanho = -1;
        bool lido = false;
        QPixmap figura;
    };
    QHash<QString, Item> m_cache;
    QSet<QString> m_faltando;
};
