/*
 * Charts, after each finished round, every chosen club's position, points or chance of title,
 * semi-final or relegation. GraficoEvolucao holds a series and the chosen clubs' indices into it,
 * picks their colours, and draws through desenha both on screen and on paper. PaginaEvolucao reads
 * the season from the main database and keys it by its fingerprint, simulation count and database
 * name. It then shows a stored series at once, or shows the positions and polls an
 * Evolucao::Calculo every 40 ms until its chances are all in. The club list's checks feed
 * m_escolha, a list of club codes, which aplicaEscolha turns into indices of the current series;
 * the series must therefore be set before the choice.
 */
#include "ui/screens/PaginaEvolucao.h"

#include "core/data/Banco.h"
#include "core/data/Clubes.h"
#include "core/errors/Erros.h"
#include "core/pictures/Escudos.h"
#include "core/reports/Csv.h"
#include "ui/Telas.h"
#include "ui/screens/pTimes.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/MarcaFoco.h"
#include "ui/shell/Menu.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// Seasons simulated per round. It is part of the key built in atualiza, so changing it makes the
// next showing compute again, and the note quotes it.
int PaginaEvolucao::simulacoes = Evolucao::kSimulacoesPorRodada;

namespace {

// The chart's plot on screen: lighter than the page, so every club colour reads on it.
const QColor kFundoGrafico(0xF4, 0xF6, 0xF9);
// Grid lines and all chart text share these two colours on screen and on paper.
const QColor kGradeGrafico(0xC8, 0xD0, 0xDB);
const QColor kTextoGrafico(0x1E, 0x2A, 0x3A);
// Places in each zone of the position chart: 1st to 4th and the last four. The bands are drawn
// only with more than twice this many clubs.
constexpr int kZona = 4;

// Line colours for clubs whose own colours are too light for the plot or
// already taken by another chosen club: plainly apart from each other.
const QColor kPaleta[10] = {QColor(0x1F, 0x77, 0xB4), QColor(0xD6, 0x27, 0x28), QColor(0x2C, 0xA0, 0x2C),
                            QColor(0xFF, 0x7F, 0x0E), QColor(0x94, 0x67, 0xBD), QColor(0x8C, 0x56, 0x4B),
                            QColor(0xE3, 0x77, 0xC2), QColor(0x17, 0xBE, 0xCF), QColor(0x55, 0x55, 0x55),
                            QColor(0xBC, 0xBD, 0x22)};

// Euclidean distance between two colours in RGB space, from 0 up to about 441. Callers compare it
// with 90 (between line colours) and 120 (a colour against the plot).
double distancia(const QColor& a, const QColor& b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// Picks the point's chance that the chart shows. An enum value outside the three cases falls back
// to the title chance.
const Chances::Chance* chanceDe(const Evolucao::Ponto& p, GraficoEvolucao::Chance c)
{
    switch (c) {
    case GraficoEvolucao::ChanceTitulo:
        return &p.titulo;
    case GraficoEvolucao::ChanceSemifinal:
        return &p.semifinal;
    case GraficoEvolucao::ChanceRebaixamento:
        return &p.rebaixamento;
    }
    return &p.titulo;
}

// Used in the chances title and in the hints. It is empty for a value outside the three cases.
QString nomeChance(GraficoEvolucao::Chance c)
{
    switch (c) {
    case GraficoEvolucao::ChanceTitulo:
        return QStringLiteral("título");
    case GraficoEvolucao::ChanceSemifinal:
        return QStringLiteral("semifinal");
    case GraficoEvolucao::ChanceRebaixamento:
        return QStringLiteral("rebaixamento");
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------- chart

struct GraficoEvolucao::Geometria {
    // Linear maps from rounds and values to pixels, inverted on y so y0 lies at the bottom. For
    // example, with x0 0.6, x1 38.4, a plot 378 wide and its left at 44, round 1 lands at 44 +
    // 0.4/37.8*378, about 48.
    QRectF plot;      // where the lines run
    QRectF rotulos;   // the clubs' names beside the line ends
    double x0 = 1, x1 = 2; // rounds at the plot's left and right edges
    double y0 = 0, y1 = 1; // values at the plot's bottom and top
    double x(double rodada) const { return plot.left() + (rodada - x0) / (x1 - x0) * plot.width(); }
    double y(double v) const { return plot.bottom() - (v - y0) / (y1 - y0) * plot.height(); }
};

// Mouse tracking makes hints follow the pointer without a button held. Strong focus lets Tab reach
// the chart for the arrow keys.
GraficoEvolucao::GraficoEvolucao(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("grEvolucao"));
    setAccessibleName(QStringLiteral("Gráfico da evolução"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Only the number of clubs is compared: a series with a different count drops the choice and its
// colours, while one of the same count keeps the indices as they are. A keyboard mark on a round
// the new series lacks is cleared.
void GraficoEvolucao::defineSerie(const Evolucao::Serie& s)
{
    const bool outrosClubes = s.clubes.size() != m_serie.clubes.size();
    m_serie = s;
    if (outrosClubes) {
        m_escolhidos.clear();
        m_cores.clear();
    }
    if (m_marcaRodada >= m_serie.rodadas.size())
        m_marcaRodada = -1;
    atualizaDescricao();
    update();
}

// Keeps the given order, dropping indices outside the series and repeats.
void GraficoEvolucao::defineEscolhidos(const QVector<int>& clubes)
{
    m_escolhidos.clear();
    for (int c : clubes)
        if (c >= 0 && c < m_serie.clubes.size() && !m_escolhidos.contains(c))
            m_escolhidos << c;
    // Each club its own colour (the first of its badge's that reads on the
    // plot and is not close to a colour already given), else the palette's.
    m_cores.clear();
    // Colours already handed out in this pass, so each later club is checked against the earlier
    // ones.
    QVector<QColor> dadas;
    auto livre = [&](const QColor& c) {
        return std::none_of(dadas.begin(), dadas.end(), [&](const QColor& d) { return distancia(c, d) < 90; });
    };
    for (int c : m_escolhidos) {
        QColor escolhida;
        if (const Clubes::Clube* clube = Clubes::porCodigo(m_serie.clubes[c].codigo)) {
            for (QRgb rgb : {clube->cor1, clube->cor2, clube->cor3}) {
                const QColor cor(rgb);
                // A badge colour qualifies when it is dark enough (lightness under 185), far from
                // the plot's background and at least 90 away from every colour given.
                if (cor.lightness() < 185 && distancia(cor, kFundoGrafico) > 120 && livre(cor)) {
                    escolhida = cor;
                    break;
                }
            }
        }
        // The first palette colour still free, if any.
        for (int i = 0; !escolhida.isValid() && i < 10; ++i)
            if (livre(kPaleta[i]))
                escolhida = kPaleta[i];
        // With all ten palette colours too close, the colour cycles by count: the eleventh club
        // gets kPaleta[0].
        if (!escolhida.isValid())
            escolhida = kPaleta[dadas.size() % 10];
        dadas << escolhida;
        m_cores.insert(c, escolhida);
    }
    // When the marked club leaves the chart, the mark moves to the first chosen club, or to none.
    if (m_marcaClube >= 0 && !m_escolhidos.contains(m_marcaClube))
        m_marcaClube = m_escolhidos.isEmpty() ? -1 : m_escolhidos.first();
    atualizaDescricao();
    update();
}

void GraficoEvolucao::defineVista(Vista v, Chance c)
{
    m_vista = v;
    m_chance = c;
    atualizaDescricao();
    update();
}

// Clubs without a colour of their own, those not chosen, get the first palette colour.
QColor GraficoEvolucao::cor(int clube) const
{
    return m_cores.value(clube, kPaleta[0]);
}

// Empty outside the series, and in the chances view for a point still being computed. Position and
// points always have a value inside the range.
std::optional<double> GraficoEvolucao::valor(int rodada, int clube) const
{
    if (rodada < 0 || rodada >= m_serie.pontos.size() || clube < 0 || clube >= m_serie.pontos[rodada].size())
        return std::nullopt;
    const Evolucao::Ponto& p = m_serie.pontos[rodada][clube];
    switch (m_vista) {
    case VistaPosicao:
        return p.posicao;
    case VistaPontos:
        return p.pontos;
    case VistaChances:
        if (!p.calculado)
            return std::nullopt;
        // The value is a fraction (0 to 1). The axis and tick labels scale it by 100.
        return chanceDe(p, m_chance)->valor;
    }
    return std::nullopt;
}

QString GraficoEvolucao::titulo() const
{
    switch (m_vista) {
    case VistaPosicao:
        return QStringLiteral("Posição por rodada");
    case VistaPontos:
        return QStringLiteral("Pontos por rodada");
    case VistaChances:
        break;
    }
    return QStringLiteral("Chance de %1 por rodada").arg(nomeChance(m_chance));
}

// Three lines of text: round, club with value, and match. The tooltip shows them, and
// atualizaDescricao joins them with ". " for screen readers.
QString GraficoEvolucao::dica(int rodada, int clube) const
{
    if (rodada < 0 || rodada >= m_serie.pontos.size() || clube < 0 || clube >= m_serie.pontos[rodada].size())
        return {};
    const Evolucao::Ponto& p = m_serie.pontos[rodada][clube];
    QString v;
    switch (m_vista) {
    case VistaPosicao:
        v = QStringLiteral("%1º lugar").arg(p.posicao);
        break;
    case VistaPontos:
        v = p.pontos == 1 ? QStringLiteral("1 ponto") : QStringLiteral("%1 pontos").arg(p.pontos);
        break;
    case VistaChances:
        v = p.calculado ? QStringLiteral("%1 de chance de %2").arg(Chances::texto(*chanceDe(p, m_chance)),
                                                                    nomeChance(m_chance))
                        : QStringLiteral("chances ainda em cálculo");
        break;
    }
    // A club that did not play in that round still has a point, described this way.
    const QString jogo = p.jogo.isEmpty() ? QStringLiteral("Sem jogo nesta rodada") : p.jogo;
    return QStringLiteral("%1ª rodada\n%2: %3\n%4")
        .arg(m_serie.rodadas.value(rodada))
        .arg(m_serie.clubes[clube].time, v, jogo);
}

// Margins are 44 left, 128 right for the line-end labels, 36 bottom, and 30 top on screen but 10
// on paper, where the report prints the title itself. The plot is never smaller than 10 by 10.
GraficoEvolucao::Geometria GraficoEvolucao::geometria(const QRectF& area, bool papel) const
{
    Geometria g;
    const double esquerda = 44, topo = papel ? 10 : 30, baixo = 36, direita = 128;
    g.plot = QRectF(area.left() + esquerda, area.top() + topo, std::max(10.0, area.width() - esquerda - direita),
                    std::max(10.0, area.height() - topo - baixo));
    g.rotulos = QRectF(g.plot.right() + 6, g.plot.top(), direita - 8, g.plot.height());
    // The last round is at least 2, so x1 - x0 is never zero. With round 10 last, x runs from 0.6
    // to 10.4.
    const int ultima = m_serie.rodadas.isEmpty() ? 2 : std::max(2, m_serie.rodadas.last());
    // Half a step of room beyond the first and last rounds, so their points stand clear of the frame.
    g.x0 = 0.6;
    g.x1 = ultima + 0.4;
    // At least 1, so an empty series still gets a valid scale.
    const int n = std::max(1, static_cast<int>(m_serie.clubes.size()));
    switch (m_vista) {
    case VistaPosicao:
        // 1st at the top.
        g.y0 = n + 0.5;
        g.y1 = 0.5;
        break;
    case VistaPontos: {
        int maximo = 0;
        for (const auto& rodada : m_serie.pontos)
            for (const Evolucao::Ponto& p : rodada)
                maximo = std::max(maximo, p.pontos);
        g.y0 = 0;
        // The top is rounded up to the next ten, at least 10. For example, 47 points become
        // (47+9)/10*10 = 50.
        g.y1 = std::max(10, (maximo + 9) / 10 * 10);
        break;
    }
    case VistaChances: {
        // As high as the chosen clubs' chances need: small chances are not flattened against the floor.
        double maximo = 0;
        // Only chosen clubs count, and uncomputed points count as 0.
        for (int r = 0; r < m_serie.pontos.size(); ++r)
            for (int c : m_escolhidos)
                maximo = std::max(maximo, valor(r, c).value_or(0));
        g.y0 = 0;
        g.y1 = 1;
        // The smallest ceiling that holds the maximum plus 5%, else 1. For example, 0.22 needs
        // 0.231, which fits under 0.25.
        for (double teto : {0.1, 0.25, 0.5, 0.75})
            if (maximo * 1.05 <= teto) {
                g.y1 = teto;
                break;
            }
        break;
    }
    }
    return g;
}

QPointF GraficoEvolucao::posicao(int rodada, int clube) const
{
    // The same 2-pixel inset that paintEvent draws with, so hints and the mark land on the drawn
    // points.
    return posicao(geometria(QRectF(rect()).adjusted(2, 2, -2, -2)), rodada, clube);
}

QPointF GraficoEvolucao::posicao(const Geometria& g, int rodada, int clube) const
{
    const std::optional<double> v = valor(rodada, clube);
    // (-1, -1) marks a point that is missing or outside the series; callers test x < 0.
    if (!v || rodada < 0 || rodada >= m_serie.rodadas.size())
        return QPointF(-1, -1);
    return QPointF(g.x(m_serie.rodadas[rodada]), g.y(*v));
}

// Layers in order: plot background, title, zone bands, value grid, round axis, frame, zone names,
// then either a message or the lines, the keyboard mark and the labels. The painter's state is
// saved and restored on every return path.
void GraficoEvolucao::desenha(QPainter& p, const QRectF& area, bool papel) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const Geometria g = geometria(area, papel);
    const QColor fundo = papel ? QColor(Qt::white) : kFundoGrafico;
    p.fillRect(g.plot, fundo);

    // Title (on paper the report prints it above the picture).
    if (!papel) {
        p.setPen(kTextoGrafico);
        p.setFont(Estilo::arial(14, true));
        p.drawText(QRectF(g.plot.left(), area.top(), g.plot.width(), 24), Qt::AlignLeft | Qt::AlignVCenter, titulo());
    }

    // Zones of the position chart: the semi-final places and the relegation places, marked and named.
    const int n = static_cast<int>(m_serie.clubes.size());
    // Each band runs from the y of its first place's top edge to its last place's bottom edge. A
    // solid 4-pixel strip in the zone's colour sits just left of the plot.
    if (m_vista == VistaPosicao && n > 2 * kZona) {
        const struct { double de, ate; QColor cor; QString nome; } zonas[2] = {
            {0.5, kZona + 0.5, Cores::zonaSemifinal, QStringLiteral("Semifinal (1º a %1º)").arg(kZona)},
            {n - kZona + 0.5, n + 0.5, Cores::zonaRebaixamento,
             QStringLiteral("Rebaixamento (%1º a %2º)").arg(n - kZona + 1).arg(n)}};
        for (const auto& z : zonas) {
            QColor claro = z.cor;
            claro.setAlpha(38);
            const QRectF faixa(g.plot.left(), g.y(z.de), g.plot.width(), g.y(z.ate) - g.y(z.de));
            p.fillRect(faixa, claro);
            p.fillRect(QRectF(g.plot.left() - 4, faixa.top(), 4, faixa.height()), z.cor);
        }
    }

    // Value axis: grid lines and their numbers.
    QVector<double> marcas;
    QString unidade;
    switch (m_vista) {
    case VistaPosicao:
        // For 28 clubs this yields 1, 4, 10, 15, 20, 25 and 28. The multiple 5 is skipped as the
        // place next to the semi-final zone, and 25 comes twice until unique removes it.
        marcas = {1};
        for (int k = 5; k < n; k += 5)
            if (k != kZona + 1 && k != n - kZona)
                marcas << k;
        if (n > kZona)
            marcas << kZona << n - kZona + 1;
        marcas << n;
        unidade = QStringLiteral("Posição");
        break;
    case VistaPontos: {
        // Steps of 10 above 60 points, else steps of 5.
        const int passo = g.y1 > 60 ? 10 : 5;
        for (int v = 0; v <= g.y1; v += passo)
            marcas << v;
        unidade = QStringLiteral("Pontos");
        break;
    }
    case VistaChances:
        // Six evenly spaced lines from 0 to the top. For a top of 0.25, they are labelled 0, 5,
        // 10, 15, 20 and 25.
        for (int k = 0; k <= 5; ++k)
            marcas << g.y1 * k / 5;
        unidade = QStringLiteral("Chance (%)");
        break;
    }
    std::sort(marcas.begin(), marcas.end());
    marcas.erase(std::unique(marcas.begin(), marcas.end()), marcas.end());
    p.setFont(Estilo::arial(11));
    for (double m : marcas) {
        const double y = g.y(m);
        p.setPen(QPen(kGradeGrafico, 1));
        p.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        p.setPen(kTextoGrafico);
        // Chances are shown as percentages with at most three significant digits and a Brazilian
        // decimal comma.
        const QString t = m_vista == VistaChances ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m * 100, 'g', 3)
                          : m_vista == VistaPosicao ? QStringLiteral("%1º").arg(qRound(m))
                                                    : QString::number(qRound(m));
        p.drawText(QRectF(area.left(), y - 8, g.plot.left() - area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter, t);
    }
    p.setFont(Estilo::arial(11, true));
    p.save();
    // The unit's name runs upward, centred on the plot's height, in the left margin.
    p.translate(area.left() + 9, g.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-g.plot.height() / 2, -8, g.plot.height(), 16), Qt::AlignCenter, unidade);
    p.restore();

    // Round axis: every round numbered where there is room, else every second or fifth.
    const double porRodada = g.plot.width() / (g.x1 - g.x0);
    int passo = 1;
    for (int s : {1, 2, 3, 5, 10})
        if (s * porRodada >= 18) {
            passo = s;
            break;
        }
    p.setFont(Estilo::arial(11));
    // Recovers the last round from x1, which geometria set 0.4 past it.
    const int ultima = static_cast<int>(std::lround(g.x1 - 0.4));
    for (int r = 1; r <= ultima; ++r) {
        const double x = g.x(r);
        p.setPen(QPen(kGradeGrafico, 1));
        p.drawLine(QPointF(x, g.plot.bottom()), QPointF(x, g.plot.bottom() + 3));
        // Labels fall on rounds 1, 1+step and so on, and on the last round. With 38 rounds and a
        // step of 5, round 36 is skipped because it lies within 5 of 38.
        if ((r - 1) % passo == 0 || r == ultima) {
            if (r != ultima && ultima - r < passo && r != 1)
                continue; // too close to the last round's number
            p.setPen(kTextoGrafico);
            p.drawText(QRectF(x - 14, g.plot.bottom() + 3, 28, 14), Qt::AlignCenter, QString::number(r));
        }
    }
    p.setFont(Estilo::arial(11, true));
    p.drawText(QRectF(g.plot.left(), g.plot.bottom() + 18, g.plot.width(), 16), Qt::AlignCenter,
               QStringLiteral("Rodada"));
    p.setPen(QPen(kTextoGrafico, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(g.plot);

    // The zones' names at their bands' top left, under the lines: no point is ever hidden.
    if (m_vista == VistaPosicao && n > 2 * kZona) {
        p.setFont(Estilo::arial(11, true));
        const QFontMetricsF fm(p.font());
        const struct { double topo; QColor cor; QString nome; } zonas[2] = {
            {0.5, Cores::zonaSemifinal, QStringLiteral("Semifinal (1º a %1º)").arg(kZona)},
            {n - kZona + 0.5, Cores::zonaRebaixamento, QStringLiteral("Rebaixamento (%1º a %2º)").arg(n - kZona + 1).arg(n)}};
        for (const auto& z : zonas) {
            // The name's box sits 3 pixels inside the band's top-left corner. A half-transparent
            // fill of the plot's colour keeps the name readable over the grid lines.
            const QRectF caixa(g.plot.left() + 3, g.y(z.topo) + 3, fm.horizontalAdvance(z.nome) + 8, fm.height() + 2);
            QColor claro = fundo;
            claro.setAlpha(150);
            p.setPen(Qt::NoPen);
            p.setBrush(claro);
            p.drawRoundedRect(caixa, 3, 3);
            p.setPen(z.cor.darker(115));
            p.drawText(caixa, Qt::AlignCenter, z.nome);
        }
    }

    // No finished round, or no club chosen: only the frame, the axes and a message.
    if (m_serie.rodadas.isEmpty() || m_escolhidos.isEmpty()) {
        p.setPen(kTextoGrafico);
        p.setFont(Estilo::arial(13, true));
        p.drawText(g.plot, Qt::AlignCenter,
                   m_serie.rodadas.isEmpty() ? QStringLiteral("Nenhuma rodada concluída ainda.")
                                             : QStringLiteral("Escolha os times na lista."));
        p.restore();
        return;
    }

    // Only in the chances view can every chosen point be missing, while the first rounds are still
    // being computed.
    bool algum = false;
    for (int c : m_escolhidos)
        for (int r = 0; r < m_serie.rodadas.size() && !algum; ++r)
            algum = valor(r, c).has_value();
    if (!algum) {
        p.setPen(kTextoGrafico);
        p.setFont(Estilo::arial(13, true));
        p.drawText(g.plot, Qt::AlignCenter, QStringLiteral("As chances aparecem à medida que as rodadas são calculadas."));
        p.restore();
        return;
    }

    // The lines, each club in its colour; a point per round that is in.
    struct Fim {
        int clube;
        QPointF ponto;
        double y;
    };
    QVector<Fim> fins;
    // The clip is 5 pixels wider than the plot, so points on the edge keep their whole dot while
    // lines stay out of the label column.
    p.setClipRect(g.plot.adjusted(-5, -5, 5, 5));
    for (int c : m_escolhidos) {
        const QColor cor = this->cor(c);
        QPainterPath linha;
        QVector<QPointF> pontos;
        for (int r = 0; r < m_serie.rodadas.size(); ++r) {
            const std::optional<double> v = valor(r, c);
            if (!v)
                continue;
            const QPointF pt(g.x(m_serie.rodadas[r]), g.y(*v));
            // A missing round is bridged: the path goes straight on to the next point that has a
            // value.
            if (pontos.isEmpty())
                linha.moveTo(pt);
            else
                linha.lineTo(pt);
            pontos << pt;
        }
        if (pontos.isEmpty())
            continue;
        p.setPen(QPen(cor, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(linha);
        // Dots are outlined in the background colour, so they stand out where lines cross. They
        // are larger when rounds are at least 14 pixels apart.
        p.setPen(QPen(fundo, 1));
        p.setBrush(cor);
        const double raio = porRodada >= 14 ? 3.2 : 2.4;
        for (const QPointF& pt : pontos)
            p.drawEllipse(pt, raio, raio);
        fins << Fim{c, pontos.last(), pontos.last().y()};
    }
    // The keyboard's mark.
    if (hasFocus() && !papel && m_marcaClube >= 0 && valor(m_marcaRodada, m_marcaClube)) {
        const QPointF pt(g.x(m_serie.rodadas[m_marcaRodada]), g.y(*valor(m_marcaRodada, m_marcaClube)));
        p.setPen(QPen(kTextoGrafico, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(pt, 6.5, 6.5);
    }
    p.setClipping(false);

    // Beside each line's end: the club's badge and name, moved apart so none overlaps.
    const double altura = 17;
    // The labels are spread top to bottom, each at least 17 pixels below the one before. For
    // example, ends at 100, 105 and 108 become 100, 117 and 134.
    std::sort(fins.begin(), fins.end(), [](const Fim& a, const Fim& b) { return a.y < b.y; });
    for (int i = 1; i < fins.size(); ++i)
        fins[i].y = std::max(fins[i].y, fins[i - 1].y + altura);
    // If the lowest label passes the plot's bottom, it is pinned there and the others are pushed
    // up, each again 17 pixels above the next.
    if (!fins.isEmpty() && fins.last().y > g.plot.bottom() - altura / 2) {
        fins.last().y = g.plot.bottom() - altura / 2;
        for (int i = static_cast<int>(fins.size()) - 2; i >= 0; --i)
            fins[i].y = std::min(fins[i].y, fins[i + 1].y - altura);
    }
    p.setFont(Estilo::arial(11, true));
    for (const Fim& f : fins) {
        const QColor cor = this->cor(f.clube);
        const QPointF inicio(g.rotulos.left(), f.y);
        p.setPen(QPen(cor, 1.2, Qt::DotLine));
        // A dotted leader runs from just right of the end point to the label. After it come the
        // badge, a short bar of the line's colour and the name.
        p.drawLine(f.ponto + QPointF(4, 0), inicio);
        const QImage escudo = Escudos::desenha(m_serie.clubes[f.clube].codigo, 15);
        p.drawImage(QRectF(inicio.x() + 2, f.y - 7.5, 15, 15), escudo);
        p.fillRect(QRectF(inicio.x() + 20, f.y - 1.5, 8, 3), cor);
        p.setPen(kTextoGrafico);
        p.drawText(QRectF(inicio.x() + 31, f.y - altura / 2, g.rotulos.width() - 31, altura),
                   Qt::AlignLeft | Qt::AlignVCenter, m_serie.clubes[f.clube].time);
    }
    p.restore();
}

QImage GraficoEvolucao::imagem(const QSize& tamanho, double escala) const
{
    // The image is tamanho times escala in pixels, drawn in unscaled coordinates. For example, 718
    // by 700 at 3.0 gives 2154 by 2100 pixels.
    QImage im(tamanho * escala, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::white);
    QPainter p(&im);
    p.scale(escala, escala);
    // Paper mode: white plot, no title and no keyboard mark.
    desenha(p, QRectF(QPointF(0, 0), QSizeF(tamanho)), true);
    p.end();
    return im;
}

void GraficoEvolucao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Estilo::pagina);
    desenha(p, QRectF(rect()).adjusted(2, 2, -2, -2), false);
    if (hasFocus()) {
        p.setPen(QPen(MarcaFoco::corSobre(Estilo::pagina), 2));
        p.setBrush(Qt::NoBrush);
        // The focus frame sits 1 pixel inside the widget, in the 2-pixel margin left free by the
        // inset chart.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void GraficoEvolucao::mouseMoveEvent(QMouseEvent* e)
{
    // The nearest point within reach of the pointer.
    const QPointF pos = e->position();
    // Every chosen club's every round is checked. The strict comparison keeps the first point
    // found when two are equally near.
    const Geometria g = geometria(QRectF(rect()).adjusted(2, 2, -2, -2));
    // Reach of the pointer in pixels.
    double melhor = 10.5;
    int rodada = -1, clube = -1;
    for (int c : m_escolhidos)
        for (int r = 0; r < m_serie.rodadas.size(); ++r) {
            const QPointF pt = posicao(g, r, c);
            if (pt.x() < 0)
                continue;
            const double d = std::hypot(pt.x() - pos.x(), pt.y() - pos.y());
            if (d < melhor) {
                melhor = d;
                rodada = r;
                clube = c;
            }
        }
    if (rodada < 0) {
        QToolTip::hideText();
        return;
    }
    mostraDica(rodada, clube, e->globalPosition().toPoint());
}

void GraficoEvolucao::mostraDica(int rodada, int clube, const QPoint& global)
{
    // Qt hides the hint once the pointer leaves this 17-by-17 square around the point.
    const QPoint pt = posicao(rodada, clube).toPoint();
    // Each line whole: the hint's label would otherwise wrap the longer ones.
    QStringList linhas = dica(rodada, clube).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        l = l.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    QToolTip::showText(global, QStringLiteral("<p>%1</p>").arg(linhas.join(QStringLiteral("<br>"))), this,
                       QRect(pt - QPoint(8, 8), QSize(17, 17)));
}

void GraficoEvolucao::leaveEvent(QEvent* e)
{
    QToolTip::hideText();
    QWidget::leaveEvent(e);
}

void GraficoEvolucao::keyPressEvent(QKeyEvent* e)
{
    // Arrows move a mark over the points: left and right along the rounds, up and down between the clubs.
    if (m_escolhidos.isEmpty() || m_serie.rodadas.isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int clubes = static_cast<int>(m_escolhidos.size());
    // Starts from the marked club, or from the first chosen one when the mark is off the chart.
    // The round starts from the mark, or from the last round when none is marked.
    int c = std::max(0, static_cast<int>(m_escolhidos.indexOf(m_marcaClube)));
    int r = m_marcaRodada < 0 ? static_cast<int>(m_serie.rodadas.size()) - 1 : m_marcaRodada;
    switch (e->key()) {
    case Qt::Key_Left:
        r = std::max(0, r - 1);
        break;
    case Qt::Key_Right:
        r = std::min(static_cast<int>(m_serie.rodadas.size()) - 1, r + 1);
        break;
    case Qt::Key_Home:
        r = 0;
        break;
    case Qt::Key_End:
        r = static_cast<int>(m_serie.rodadas.size()) - 1;
        break;
    case Qt::Key_Up:
        // Up and Down wrap around. With 3 clubs, Up from the first gives (0 + 3 - 1) % 3 = 2, the
        // last.
        c = (c + clubes - 1) % clubes;
        break;
    case Qt::Key_Down:
        c = (c + 1) % clubes;
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    m_marcaRodada = r;
    m_marcaClube = m_escolhidos[c];
    atualizaDescricao();
    update();
    // The hint follows the mark, converted to screen coordinates; a point without a value hides
    // any hint.
    if (valor(r, m_marcaClube))
        mostraDica(r, m_marcaClube, mapToGlobal(posicao(r, m_marcaClube).toPoint()));
    else
        QToolTip::hideText();
}

void GraficoEvolucao::focusInEvent(QFocusEvent* e)
{
    // Gaining focus places the mark on the first chosen club in the last round, so the arrows and
    // the screen reader start from a point.
    if (m_marcaClube < 0 && !m_escolhidos.isEmpty())
        m_marcaClube = m_escolhidos.first();
    if (m_marcaRodada < 0 && !m_serie.rodadas.isEmpty())
        m_marcaRodada = static_cast<int>(m_serie.rodadas.size()) - 1;
    atualizaDescricao();
    update();
    QWidget::focusInEvent(e);
}

void GraficoEvolucao::focusOutEvent(QFocusEvent* e)
{
    // Repaints without the mark and the focus frame.
    update();
    QWidget::focusOutEvent(e);
}

void GraficoEvolucao::atualizaDescricao()
{
    // What a screen reader says of the chart: its title and the point under the keyboard's mark.
    QString d = titulo();
    // A mark on both a club and a round adds that point's text.
    if (m_marcaClube >= 0 && m_marcaRodada >= 0)
        d += QStringLiteral(". ") + dica(m_marcaRodada, m_marcaClube).replace(QLatin1Char('\n'), QStringLiteral(". "));
    d += QStringLiteral(". Setas: rodadas e times.");
    setAccessibleDescription(d);
}

// ---------------------------------------------------------------- page

QVector<PaginaEvolucao::Item> PaginaEvolucao::legenda()
{
    return {{QStringLiteral("Linha"), QStringLiteral("- Um time escolhido na lista, na sua cor")},
            {QStringLiteral("Ponto"), QStringLiteral("- O time após uma rodada concluída (passe o mouse)")},
            {QStringLiteral("Verde"), QStringLiteral("- Na posição, a zona da semifinal (1º a 4º lugar)")},
            {QStringLiteral("Vermelha"), QStringLiteral("- Na posição, a zona de rebaixamento (25º a 28º lugar)")}};
}

// Builds the page: the view and chance choosers, the progress bar and the CSV button on top; the
// club list beside the chart; the note beneath.
PaginaEvolucao::PaginaEvolucao(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Evolucao"));

    auto rotulo = [](const QString& texto, QWidget* dono) {
        auto* l = new QLabel(texto);
        l->setFont(Estilo::arial(11, true));
        // The buddy lets the label's Alt mnemonic move the focus to its chooser.
        l->setBuddy(dono);
        return l;
    };
    cbVista = new QComboBox;
    cbVista->setObjectName(QStringLiteral("cbVistaEvolucao"));
    cbVista->setAccessibleName(QStringLiteral("Gráfico"));
    // trocaVista casts these indices to GraficoEvolucao::Vista, and the chance chooser's to
    // Chance, so both item orders must match the enums' values.
    cbVista->addItems({QStringLiteral("Chances"), QStringLiteral("Posição por rodada"), QStringLiteral("Pontos por rodada")});
    cbVista->setFont(Estilo::arial(11));
    cbChance = new QComboBox;
    cbChance->setObjectName(QStringLiteral("cbChanceEvolucao"));
    cbChance->setAccessibleName(QStringLiteral("Chance de"));
    cbChance->addItems({QStringLiteral("Título"), QStringLiteral("Semifinal"), QStringLiteral("Rebaixamento")});
    cbChance->setFont(Estilo::arial(11));
    auto* lbVista = rotulo(QStringLiteral("&Gráfico:"), cbVista);
    auto* lbChance = rotulo(QStringLiteral("C&hance de:"), cbChance);

    barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("pbEvolucao"));
    barra->setAccessibleName(QStringLiteral("Cálculo das chances por rodada"));
    barra->setTextVisible(false);
    barra->setFixedSize(140, 12);
    // Shown only while a computation runs.
    barra->hide();

    btSalvaCsv = new BotaoAzul(QStringLiteral("Salvar CSV"));
    btSalvaCsv->setObjectName(QStringLiteral("btSalvaCsvEvolucao"));
    btSalvaCsv->setToolTip(QStringLiteral("Grava a evolução de todos os times num arquivo CSV"));
    btSalvaCsv->setFixedSize(100, 22);
    connect(btSalvaCsv, &QPushButton::clicked, this, &PaginaEvolucao::salvaCsv);

    lsClubes = new QListWidget;
    lsClubes->setObjectName(QStringLiteral("lsClubesEvolucao"));
    lsClubes->setAccessibleName(QStringLiteral("Times do gráfico"));
    lsClubes->setToolTip(QStringLiteral("Clique num time, ou use Espaço, para pô-lo ou tirá-lo do gráfico"));
    lsClubes->setFont(Estilo::arial(11));
    lsClubes->setFixedWidth(150);
    lsClubes->setIconSize(QSize(28, 15));
    lsClubes->setUniformItemSizes(true);
    lsClubes->setSpacing(0);
    {
        QPalette pa = lsClubes->palette();
        pa.setColor(QPalette::Base, Estilo::pagina);
        lsClubes->setPalette(pa);
    }
    // The filters are on the viewport for clicks, on the list for Space, and on the choosers for
    // focus changes, which repaint the page's focus frame.
    lsClubes->viewport()->installEventFilter(this);
    lsClubes->installEventFilter(this);
    cbVista->installEventFilter(this);
    cbChance->installEventFilter(this);
    // The page draws their focus mark itself (no second ring around them).
    for (QWidget* w : {static_cast<QWidget*>(cbVista), static_cast<QWidget*>(cbChance), static_cast<QWidget*>(lsClubes)})
        MarcaFoco::marcaPropria(w);
    // Keeps m_escolha, the club codes in the order they were checked, in step with the boxes. The
    // page's own check changes block signals, so they never come through here, whereas
    // alternaClube's do.
    connect(lsClubes, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int codigo = item->data(Qt::UserRole).toInt();
        const bool marcado = item->checkState() == Qt::Checked;
        if (marcado && !m_escolha.contains(codigo))
            m_escolha << codigo;
        else if (!marcado)
            m_escolha.removeAll(codigo);
        aplicaEscolha();
    });

    grafico = new GraficoEvolucao;

    nota = new QLabel;
    nota->setObjectName(QStringLiteral("lbNotaEvolucao"));
    nota->setWordWrap(true);
    nota->setFont(Estilo::arial(11));
    nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto trocaVista = [this] {
        // The chance chooser applies only to the chances view.
        cbChance->setEnabled(cbVista->currentIndex() == GraficoEvolucao::VistaChances);
        grafico->defineVista(static_cast<GraficoEvolucao::Vista>(cbVista->currentIndex()),
                             static_cast<GraficoEvolucao::Chance>(cbChance->currentIndex()));
    };
    connect(cbVista, &QComboBox::currentIndexChanged, this, trocaVista);
    connect(cbChance, &QComboBox::currentIndexChanged, this, trocaVista);

    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(3, 3, 3, 0); // room for the focus mark
    topo->setSpacing(6);
    topo->addWidget(lbVista);
    topo->addWidget(cbVista);
    topo->addSpacing(8);
    topo->addWidget(lbChance);
    topo->addWidget(cbChance);
    topo->addSpacing(10);
    topo->addWidget(barra);
    topo->addStretch(1);
    topo->addWidget(btSalvaCsv);

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(3, 0, 0, 0);
    corpo->setSpacing(6);
    corpo->addWidget(lsClubes);
    corpo->addWidget(grafico, 1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addLayout(topo);
    l->addLayout(corpo, 1);
    l->addWidget(nota);

    setTabOrder(cbVista, cbChance);
    setTabOrder(cbChance, btSalvaCsv);
    setTabOrder(btSalvaCsv, lsClubes);
    setTabOrder(lsClubes, grafico);

    // Polls the computation for finished rounds; see acompanha.
    m_relogio = new QTimer(this);
    m_relogio->setInterval(40);
    connect(m_relogio, &QTimer::timeout, this, &PaginaEvolucao::acompanha);
    atualizaNota();
}

// Stops any computation before the page and its widgets go away.
PaginaEvolucao::~PaginaEvolucao() { cancela(); }

void PaginaEvolucao::cancela()
{
    m_relogio->stop();
    m_calculo.reset(); // cancels and waits for the round under way
    // An incomplete series leaves no key, so the next atualiza for the same state starts over
    // instead of returning early.
    if (!grafico->serie().completa())
        m_chave.clear(); // a later showing starts the rounds left
    barra->hide();
    // With no calculation left and an incomplete series, the note now says the computation was
    // interrupted.
    atualizaNota();
}

// Reads the season and builds the key. A state already shown or under way returns at once. A
// different state first stops what runs. A stored series is then shown whole, or else a
// positions-only series is shown while the chances are computed round by round. Errors inside go
// to Erros::protege.
void PaginaEvolucao::atualiza()
{
    Erros::protege([this] {
        QSqlDatabase db = Banco::principal();
        const Chances::Temporada t = Chances::le(db);
        Chances::Opcoes o;
        o.simulacoes = simulacoes;
        o.projecoes = false;
        // The key is the season's fingerprint, the simulation count and the database name, so a
        // different database or count is never taken for the same state.
        const QByteArray chave = Chances::impressao(t) + QByteArray::number(o.simulacoes) + db.databaseName().toUtf8();
        if (chave == m_chave)
            return; // shown, or under way, for this state
        cancela();
        // Set after cancela, because cancela may clear the key.
        m_chave = chave;
        if (const std::unique_ptr<Evolucao::Serie> guardada = Evolucao::guardada(t, o)) {
            mostra(*guardada);
            atualizaNota();
            return;
        }
        mostra(Evolucao::posicoes(t));
        m_calculo = std::make_unique<Evolucao::Calculo>(t, o);
        // -1 never equals a count, so the first tick always shows the series.
        m_feitas = -1;
        // One step per round, at least 1, so an empty series still gives the bar a valid range.
        barra->setRange(0, std::max(1, static_cast<int>(grafico->serie().rodadas.size())));
        barra->setValue(0);
        barra->show();
        m_calculo->inicia();
        m_relogio->start();
        atualizaNota();
    });
}

void PaginaEvolucao::acompanha()
{
    if (!m_calculo)
        return;
    const bool terminou = m_calculo->terminou();
    const int feitas = m_calculo->feitas();
    // The chart is redrawn only when another round is in, or at the end.
    if (feitas != m_feitas || terminou) {
        m_feitas = feitas;
        barra->setValue(feitas);
        if (terminou)
            m_calculo->aguarda();
        // While running, the series shown holds the rounds done so far; the rest show as still
        // being computed.
        Erros::protege([this] { mostra(m_calculo->serie()); });
    }
    if (terminou) {
        m_relogio->stop();
        m_calculo.reset();
        barra->hide();
        // Emitted only when the computation finishes, not when it is cancelled.
        emit calculado();
    }
    atualizaNota();
}

void PaginaEvolucao::mostra(const Evolucao::Serie& s)
{
    // Order matters: the chart takes the series first, because aplicaEscolha maps codes to that
    // series' indices.
    grafico->defineSerie(s);
    preencheClubes(s);
    aplicaEscolha();
}

void PaginaEvolucao::preencheClubes(const Evolucao::Serie& s)
{
    // The list in the standings order of the series; filled again only when its clubs change.
    bool iguais = lsClubes->count() == s.clubes.size();
    for (int i = 0; iguais && i < s.clubes.size(); ++i)
        iguais = lsClubes->item(i)->data(Qt::UserRole).toInt() == s.clubes[i].codigo;
    if (iguais)
        return;
    // Only for the first non-empty series: after it, the choice survives new series and refills.
    if (m_primeira && !s.clubes.isEmpty()) {
        // First the club on the team screen, when it is open; else the leader.
        m_primeira = false;
        int inicial = s.clubes.first().codigo;
        // fTimes's club wins when it is in the series; otherwise the first club stays.
        if (fTimes)
            for (const Chances::Clube& c : s.clubes)
                if (c.codigo == fTimes->codTime())
                    inicial = c.codigo;
        m_escolha = {inicial};
    }
    // No itemChanged while rows are rebuilt, so m_escolha is not touched by the refill.
    const QSignalBlocker bloqueio(lsClubes);
    lsClubes->clear();
    for (const Chances::Clube& c : s.clubes) {
        auto* item = new QListWidgetItem(c.time, lsClubes);
        item->setData(Qt::UserRole, c.codigo);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(m_escolha.contains(c.codigo) ? Qt::Checked : Qt::Unchecked);
    }
    if (lsClubes->count() > 0)
        lsClubes->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void PaginaEvolucao::aplicaEscolha()
{
    const Evolucao::Serie& s = grafico->serie();
    QVector<int> indices;
    // Indices follow the order of m_escolha. Codes absent from this series are left out here but
    // stay in m_escolha, and come back when a series has them again.
    for (int codigo : m_escolha)
        for (int i = 0; i < s.clubes.size(); ++i)
            if (s.clubes[i].codigo == codigo)
                indices << i;
    grafico->defineEscolhidos(indices);
    // Each row's icon: the badge, and the line's colour when the club is on the chart.
    const QSignalBlocker bloqueio(lsClubes);
    for (int i = 0; i < lsClubes->count(); ++i) {
        QListWidgetItem* item = lsClubes->item(i);
        const int codigo = item->data(Qt::UserRole).toInt();
        // The series index of the row's club, then its position among the chosen; -1 when the club
        // is not on the chart.
        const int indice = static_cast<int>(indices.indexOf(static_cast<int>(
            std::find_if(s.clubes.begin(), s.clubes.end(), [&](const Chances::Clube& c) { return c.codigo == codigo; })
            - s.clubes.begin())));
        QPixmap px(28, 15);
        px.fill(Qt::transparent);
        {
            QPainter p(&px);
            // The menu's badge image when there is one; otherwise a badge drawn at 15 pixels.
            const QImage escudo = fmMenu ? fmMenu->imTime(codigo) : QImage();
            p.drawImage(QRect(0, 0, 15, 15), escudo.isNull() ? Escudos::desenha(codigo, 15) : escudo);
            if (indice >= 0)
                p.fillRect(QRect(18, 5, 10, 5), grafico->cor(indices[indice]));
        }
        item->setIcon(QIcon(px));
        // Checks are made to match what the chart really shows, with signals blocked.
        const Qt::CheckState estado = indice >= 0 ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != estado)
            item->setCheckState(estado);
    }
}

// Toggles the box of the row with that code. The change is not blocked, so itemChanged updates
// m_escolha and the chart.
void PaginaEvolucao::alternaClube(int codigo)
{
    for (int i = 0; i < lsClubes->count(); ++i) {
        QListWidgetItem* item = lsClubes->item(i);
        if (item->data(Qt::UserRole).toInt() == codigo)
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// In the list's order, the standings order of the series, not in the order the clubs were chosen.
QVector<int> PaginaEvolucao::clubesEscolhidos() const
{
    QVector<int> r;
    for (int i = 0; i < lsClubes->count(); ++i)
        if (lsClubes->item(i)->checkState() == Qt::Checked)
            r << lsClubes->item(i)->data(Qt::UserRole).toInt();
    return r;
}

void PaginaEvolucao::paintEvent(QPaintEvent*)
{
    // The keyboard focus mark around the page's choosers, in the focus colour
    // that stands out on the page.
    QPainter p(this);
    // Each focused chooser gets a frame drawn 1.5 pixels outside its geometry, inside the 3-pixel
    // margins the layouts leave.
    p.setPen(QPen(MarcaFoco::corSobre(MarcaFoco::fundo(this)), 2));
    p.setBrush(Qt::NoBrush);
    for (QWidget* w : {static_cast<QWidget*>(cbVista), static_cast<QWidget*>(cbChance), static_cast<QWidget*>(lsClubes)})
        if (w->hasFocus())
            p.drawRect(QRectF(w->geometry()).adjusted(-1.5, -1.5, 1.5, 1.5));
}

bool PaginaEvolucao::eventFilter(QObject* alvo, QEvent* e)
{
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        && (alvo == cbVista || alvo == cbChance || alvo == lsClubes))
        update();
    // A click anywhere on a row chooses or leaves its club (the box alone is a small target);
    // Space does the same from the keyboard.
    if (alvo == lsClubes->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton)
            if (QListWidgetItem* item = lsClubes->itemAt(m->position().toPoint())) {
                lsClubes->setCurrentItem(item, QItemSelectionModel::NoUpdate);
                alternaClube(item->data(Qt::UserRole).toInt());
                return true;
            }
    }
    if (alvo == lsClubes->viewport() && e->type() == QEvent::MouseButtonDblClick)
        return true; // a second click is a second toggle, not an edit
    if (alvo == lsClubes && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space && lsClubes->currentItem()) {
            alternaClube(lsClubes->currentItem()->data(Qt::UserRole).toInt());
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

// The note leads with either the computation's progress, where a -1 count shows as 0, or the
// interruption; otherwise it holds only the fixed explanation.
void PaginaEvolucao::atualizaNota()
{
    const Evolucao::Serie& s = grafico->serie();
    QString t;
    if (m_calculo)
        t = QStringLiteral("<b>Calculando as chances: %1 de %2 rodadas.</b> ")
                .arg(std::max(0, m_feitas))
                .arg(s.rodadas.size());
    else if (!s.rodadas.isEmpty() && !s.completa())
        t = QStringLiteral("<b>Cálculo interrompido: as chances das demais rodadas aparecem ao abrir a página "
                           "de novo.</b> ");
    t += QStringLiteral("Após cada rodada concluída: posição e pontos pelos jogos até ela, na ordem da "
                        "classificação; chances pelo mesmo modelo da página Chances, ajustado só com os jogos "
                        "até a rodada (%1 temporadas simuladas por rodada, sem projeções). Escolha os times na "
                        "lista com um clique ou Espaço; passe o mouse sobre um ponto, ou use as setas no gráfico, "
                        "para ver a rodada, o valor e o jogo do time.")
             .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(simulacoes));
    nota->setText(t);
}

// Builds the printed report: the chart in paper mode, the chosen clubs' names in the order they
// were chosen, and a table of their series.
void PaginaEvolucao::relatorio()
{
    // The chart as shown, at the report's width and at a scale that prints sharp.
    QStringList times;
    for (int c : grafico->escolhidos())
        times << grafico->serie().clubes[c].time;
    // 718 by 700 in page units, drawn at three times that in pixels.
    const QImage im = grafico->imagem(QSize(718, 700), 3.0);
    // The chosen clubs' series as the preview saves it: a row per round and club, chances in percent.
    const Evolucao::Serie& s = grafico->serie();
    TabelaCsv t;
    t.cabecalho = {QStringLiteral("Rodada"),     QStringLiteral("Time"),          QStringLiteral("Posição"),
                   QStringLiteral("Pontos"),     QStringLiteral("Título (%)"),    QStringLiteral("Semifinal (%)"),
                   QStringLiteral("Rebaixamento (%)")};
    // Points still being computed give empty cells. Others give the chance times 100 with two
    // decimals and a comma.
    const auto pct = [](const Evolucao::Ponto& p, const Chances::Chance& c) {
        return p.calculado ? QVariant(Chances::numero(c, 2, 100.0, QLatin1Char(','))) : QVariant();
    };
    for (int r = 0; r < s.rodadas.size(); ++r)
        for (int c : grafico->escolhidos()) {
            // Rows follow the rounds, and within a round the chosen clubs in their chart order.
            const Evolucao::Ponto& p = s.pontos[r][c];
            t.linhas << QVariantList{s.rodadas[r], s.clubes[c].time, p.posicao, p.pontos, pct(p, p.titulo),
                                     pct(p, p.semifinal), pct(p, p.rebaixamento)};
        }
    Telas::relatorioEvolucao(this, im, grafico->titulo(), times.join(QStringLiteral(", ")), {t});
}

void PaginaEvolucao::salvaCsv()
{
    // The documents folder when it exists, else the home folder.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QDir::homePath();
    const QString sugestao = QDir(pasta).filePath(QStringLiteral("Evolução.csv"));
    // escolheArquivoCsv, when set, replaces the save dialog. An empty answer means no file was
    // chosen, and nothing is written.
    QString arquivo = escolheArquivoCsv ? escolheArquivoCsv(sugestao)
                                        : QFileDialog::getSaveFileName(this, QStringLiteral("Salvar CSV"), sugestao,
                                                                       QStringLiteral("Planilhas CSV (*.csv)"));
    if (arquivo.isEmpty())
        return;
    // A name without a suffix gets ".csv"; "tabela" becomes "tabela.csv", while "tabela.txt" is
    // kept as it is.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".csv");
    auto falha = [&](const QString& motivo) {
        Erros::reporta(QStringLiteral("Não foi possível gravar o arquivo CSV:\n%1\n%2").arg(arquivo, motivo));
    };
    // A reason for refusing the destination is reported before anything is written.
    if (const QString motivo = Csv::destinoRuim(arquivo); !motivo.isEmpty())
        return falha(motivo);
    Erros::protege([&] {
        // The whole series, not only the chosen clubs, is given to Evolucao::csv. A reason
        // returned by the write is reported through falha.
        if (const QString motivo = Csv::gravaArquivo(arquivo, Evolucao::csv(grafico->serie())); !motivo.isEmpty())
            falha(motivo);
    });
}
