#pragma once
// While it lives, Arial is drawn in another family, as on a system whose
// stand-in for Arial is wider (a fresh install with DejaVu Sans only); an
// empty name changes nothing.
#include <QFont>
#include <QString>

struct TrocaArial {
    explicit TrocaArial(const QString& familia)
        : ativa(!familia.isEmpty())
    {
        if (ativa)
            QFont::insertSubstitution(QStringLiteral("Arial"), familia);
    }
    ~TrocaArial()
    {
        if (ativa)
            QFont::removeSubstitutions(QStringLiteral("Arial"));
    }
    TrocaArial(const TrocaArial&) = delete;
    TrocaArial& operator=(const TrocaArial&) = delete;
    bool ativa;
};
