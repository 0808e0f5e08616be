#include "ui/screens/CampoData.h"
#include "ui/shell/Acessibilidade.h"

#include <QKeyEvent>

CampoData::CampoData(QWidget* parent)
    : CampoData(QDate::currentDate(), parent)
{
}

CampoData::CampoData(const QDate& data, QWidget* parent)
    : QDateEdit(data, parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

void CampoData::keyPressEvent(QKeyEvent* e)
{
    const QString texto = e->text();
    const bool separador = texto == QLatin1String("/") || texto == QLatin1String(".") || texto == QLatin1String("-");
    if (separador && m_avancou) {
        m_avancou = false;
        e->accept();
        return;
    }
    const Section antes = currentSection();
    QDateEdit::keyPressEvent(e);
    m_avancou = texto.size() == 1 && texto.at(0).isDigit() && currentSection() != antes;
}

void CampoData::focusInEvent(QFocusEvent* e)
{
    m_avancou = false;
    // Taking the focus selects a part of the date; a screen reader told of
    // that before the focus itself takes the field up silently and never says
    // its name. Qt tells the focus once this returns.
    Acessibilidade::Silencio silencio;
    silencio.comeca();
    QDateEdit::focusInEvent(e);
}
