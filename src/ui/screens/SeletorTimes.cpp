#include "ui/screens/SeletorTimes.h"

#include "core/pictures/Escudos.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {

// The buttons: club code (the tag) and hint, in the panel's grid order.
struct BotaoPicker {
    int codigo;
    const char* hint;
};
const BotaoPicker kPicker[28] = {
    {1, "América-MG"},  {2, "Atlético-MG"}, {3, "Atlético-PR"},   {4, "Bahia"},
    {5, "Botafogo"},    {71, "Botafogo-SP"}, {6, "Corinthians"},  {7, "Coritiba"},
    {8, "Cruzeiro"},    {9, "Flamengo"},    {10, "Fluminense"},   {11, "Gama"},
    {12, "Goiás"},      {13, "Grêmio"},     {14, "Guarani"},      {15, "Internacional"},
    {16, "Juventude"},  {17, "Palmeiras"},  {122, "Paraná "},     {18, "Ponte Preta"},
    {19, "Portuguesa"}, {20, "Santa Cruz"}, {21, "Santos"},       {126, "São Caetano"},
    {22, "São Paulo"},  {23, "Sport"},      {24, "Vasco"},        {25, "Vitória"},
};

} // namespace

SeletorTimes::SeletorTimes(QWidget* pai, const QColor& cor, std::function<void(QAbstractButton*)> escolhe)
    : PainelArredondado(pai, "pnMenuTimes", cor)
{
    for (int i = 0; i < 28; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("lbtnTime%1").arg(kPicker[i].codigo));
        b->setProperty("Tag", kPicker[i].codigo);
        b->setToolTip(QString::fromUtf8(kPicker[i].hint));
        b->setIcon(QIcon(QPixmap::fromImage(Escudos::desenha(kPicker[i].codigo, 38))));
        b->setIconSize(QSize(38, 38));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(8 + 38 * (i % 4), 8 + 38 * (i / 4), 40, 38);
        connect(b, &QToolButton::clicked, this, [escolhe, b] { escolhe(b); });
        m_botoes << b;
    }
}

QToolButton* SeletorTimes::botao(int codigo) const
{
    for (QToolButton* b : m_botoes)
        if (b->property("Tag").toInt() == codigo)
            return b;
    return nullptr;
}
