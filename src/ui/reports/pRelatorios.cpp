/*
 * Builds the program's printed reports (team, standings, match table, chances and season
 * evolution) as band layouts of a Relatorio, turns them into pages and opens each in its own
 * TfPreview. Each previewX entry calls comeca with a lambda that runs the matching preparaX. That
 * function creates an ImagensRelatorio, builds the layout with qrX, calls prepara(), attaches the
 * export data and reports any pictures that failed to load. Field elements hold closures that read
 * a dataset's current record when evaluated, and antesDeImprimir closures set pictures or text on
 * elements of their band. Those closures capture the local ImagensRelatorio and dataset pointers,
 * so the Relatorio is only a temporary inside preparaX and must not be kept beyond it.
 */
#include "ui/reports/pRelatorios.h"

#include "core/Cores.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/install/Caminhos.h"
#include "core/errors/Erros.h"
#include "ui/reports/pPreview.h"

#include <QDateTime>
#include <QHash>
#include <memory>
#include <optional>
#include <algorithm>
#include <cmath>
#include <QDir>
#include <QPainter>
#include <QPixmap>

// Set by the constructor. The destructor clears it only while it still points at the instance
// being destroyed, so a newer instance stays registered.
TfReport* fReport = nullptr;

namespace {

// Background of title strips and column-heading bars in every report.
const QColor kPrata(192, 192, 192);
// Fill of even-numbered rows in the standings and chances tables; odd rows stay white.
const QColor kAmarelo(255, 255, 190);
constexpr int kLargura = PaginasRelatorio::kLarguraUtil;
// The match table's odds columns (home win, draw, away win), right of the match line.
constexpr int kColunasOdds[3] = {530, 592, 654};
// Each odds column is 60 px wide and the columns start 62 px apart, which leaves a 2 px gap
// (530+60=590, next column at 592).
constexpr int kLarguraOdds = 60;

// Sizes are in pixels, matching the pixel coordinates of every element rect in these layouts. The
// family list sets the fallback order when Tahoma is missing.
QFont fonte(int pixels, bool negrito = false)
{
    // Tahoma where installed; elsewhere a sans-serif of similar width, at the same pixel size.
    QFont f(QStringLiteral("Tahoma"));
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arial")});
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

// A field as the report prints it: empty when null, dates day first.
QString texto(const Dataset& d, const QString& campo)
{
    // A closed or empty dataset, or one without the field, yields an empty string, so a layout
    // that names an absent field prints a blank cell instead of failing.
    if (!d.isOpen() || d.isEmpty() || !d.hasField(campo))
        return QString();
    const QVariant v = d.value(campo);
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Doubles print with no decimals and are rounded, e.g. 57.6 becomes "58".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 0);
    return v.toString();
}

// A club picture name formed from a code field; an empty field forms a name
// whose last part is just ".bmp", which is never a picture.
QString figuraClube(const QString& pasta, const Dataset& d, const QString& campo)
{
    const Caminhos& c = Caminhos::atual();
    // For pasta "MiniR" and code 12 this joins Imagens, Times, MiniR and "12.bmp" through the
    // current install paths.
    return c.junta({QStringLiteral("Imagens"), QStringLiteral("Times"), pasta, texto(d, campo) + QStringLiteral(".bmp")});
}

// Returns the element so callers can change it afterwards, as the standings footer does to
// left-align its headings.
ElementoRelatorio* titulo(BandaRelatorio* b, const QRect& area, const QString& t, bool negrito = true, int px = 13)
{
    ElementoRelatorio* e = b->texto(area, t, fonte(px, negrito), Qt::AlignCenter);
    e->fundo = kPrata;
    return e;
}

// The footer line of every report: "Golazzo 2001" at the left, date and time at the right.
void linhaRodape(BandaRelatorio* b, int y)
{
    b->texto(QRect(0, y, 300, 15), QStringLiteral("Golazzo 2001"), fonte(11, true), Qt::AlignLeft | Qt::AlignVCenter);
    // A closure rather than fixed text, so the date and time are read when the field is evaluated,
    // not when the layout is built.
    b->campo(QRect(kLargura - 300, y, 300, 15), [] { return TfReport::dataHora(); }, fonte(11, true),
             Qt::AlignRight | Qt::AlignVCenter);
}

// The ten columns of a match line (team report and match table alike).
struct LinhaJogo {
    // Returned so the detail band's antesDeImprimir can load each row's two badges into these
    // image elements.
    ElementoRelatorio* escudo1 = nullptr;
    ElementoRelatorio* escudo2 = nullptr;
};

// Lays out the columns from x 145 to 499, which leaves the area from 530 onward free for the match
// table's odds columns. Every field closure keeps a pointer to d, so d must outlive the report's
// preparation.
LinhaJogo colunasJogo(BandaRelatorio* b, const Dataset& d)
{
    const Dataset* ds = &d;
    // The outer lambda turns a Latin-1 field name into a closure that reads that field from the
    // current record each time it is called.
    auto campo = [ds](const char* nome) { return [ds, n = QString::fromLatin1(nome)] { return texto(*ds, n); }; };
    const QFont normal = fonte(11), negrito = fonte(11, true);
    LinhaJogo l;
    b->campo(QRect(145, 0, 70, 15), campo("Dia"), normal, Qt::AlignCenter);
    b->campo(QRect(215, 0, 15, 15), campo("Proj_Time1"), negrito, Qt::AlignCenter);
    l.escudo1 = b->imagem(QRect(229, 0, 15, 15), true);
    b->campo(QRect(244, 0, 80, 15), campo("NomeTime1"), normal, Qt::AlignCenter);
    b->campo(QRect(326, 0, 20, 15), campo("Gols_Time1"), normal, Qt::AlignCenter)->linhaAbaixo = true;
    b->texto(QRect(348, 0, 17, 15), QStringLiteral("X"), negrito, Qt::AlignCenter);
    b->campo(QRect(368, 0, 20, 15), campo("Gols_Time2"), normal, Qt::AlignCenter)->linhaAbaixo = true;
    b->campo(QRect(390, 0, 80, 15), campo("NomeTime2"), normal, Qt::AlignCenter);
    l.escudo2 = b->imagem(QRect(470, 0, 15, 15), true);
    b->campo(QRect(484, 0, 15, 15), campo("Proj_Time2"), negrito, Qt::AlignCenter);
    return l;
}

// One failure gives the file error's own message. Several failures give one combined message
// listing at most 12 names, e.g. 15 failures list 12 names followed by "e mais 3 arquivos".
void reportaFalhas(const ImagensRelatorio& imagens)
{
    const QStringList& f = imagens.falhas();
    if (f.isEmpty())
        return;
    if (f.size() == 1) {
        Erros::reporta(ErroArquivo(f.first()).mensagem());
        return;
    }
    QStringList nomes = f.mid(0, 12);
    if (f.size() > nomes.size())
        nomes << QStringLiteral("e mais %1 arquivos").arg(f.size() - nomes.size());
    Erros::reporta(QStringLiteral("Não foi possível ler os arquivos:\n%1\nO relatório foi feito sem essas figuras.")
                       .arg(nomes.join(QLatin1Char('\n'))));
}

// The points needed at 50, 90 and 99 % ("45·49·52"; "–" where no total gives the chance).
QString pontosNecessarios(const int (&pontos)[3])
{
    // A negative entry means no total reaches that chance, e.g. {45, 49, -1} gives "45·49·–".
    QStringList t;
    for (int p : pontos)
        t << (p < 0 ? QStringLiteral("–") : QString::number(p));
    return t.join(QStringLiteral("·"));
}

// Preparation runs inside Erros::protege. When protege reports failure, no window opens and
// nullptr is returned, so callers must allow for a null result.
template <class Prepara>
TfPreview* comeca(QWidget* tela, Prepara prepara)
{
    PaginasRelatorio paginas;
    if (!Erros::protege([&] { paginas = prepara(); }))
        return nullptr;
    return TfReport::abrePreview(tela, paginas);
}

} // namespace

// The Qt::Window flag makes this a separate top-level window even when it has a parent.
TfReport::TfReport(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fReport"));
    fReport = this;
}

TfReport::~TfReport()
{
    if (fReport == this)
        fReport = nullptr;
}

// Draws an 18×18 pixmap: a white sheet outlined in black with four blue lines, at y = 4, 7, 10 and
// 13.
QIcon TfReport::icone()
{
    // A printed sheet with its lines.
    QPixmap px(18, 18);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(QRect(3, 1, 11, 15));
    p.setPen(QColor(52, 105, 165));
    for (int y = 4; y <= 13; y += 3)
        p.drawLine(5, y, 12, y);
    return QIcon(px);
}

QString TfReport::dataHora()
{
    // Local time, day first, to the second.
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// ---------------------------------------------------------------------------
// Team report.

std::unique_ptr<Relatorio> TfReport::qrTime(const DadosRelatorioTime& dados, ImagensRelatorio& imagens)
{
    // Detail rows come from Query1, one per match. Club details come from Table2, whose current
    // record is read field by field.
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relatório do Time"));
    r->setDados(&dados.Query1);
    const Dataset* clube = &dados.Table2;
    auto campoClube = [clube](const char* nome) { return [clube, n = QString::fromLatin1(nome)] { return texto(*clube, n); }; };

    // The 275 px header stacks the banners (0–89), the founding date (88–105), the section titles
    // (107), the info rows (126–238), the titles memo (126–255) and the match table title
    // (257–274).
    BandaRelatorio* QRBand1 = r->cabecalho(275, QStringLiteral("QRBand1"));
    ElementoRelatorio* QRImage1 = QRBand1->imagem(QRect(0, 0, 335, 89), false, QStringLiteral("QRImage1"));
    // Two banners placed side by side; the second starts at 333 and overlaps the first by 2 px.
    ElementoRelatorio* QRImage2 = QRBand1->imagem(QRect(333, 0, 385, 89), true, QStringLiteral("QRImage2"));
    QRBand1->texto(QRect(0, 88, 82, 17), QStringLiteral("Fundado em"), fonte(13, true));
    QRBand1->campo(QRect(82, 88, 400, 17), campoClube("Fundacao"), fonte(13, true));
    titulo(QRBand1, QRect(0, 107, 340, 17), QStringLiteral("INFORMAÇÕES"));
    titulo(QRBand1, QRect(345, 107, 373, 17), QStringLiteral("TÍTULOS"));
    const QFont f12 = fonte(12);
    const struct { const char* rotulo; int y; } rotulos[] = {
        {"Endereço:", 126}, {"Telefone:", 154}, {"Internet:", 168}, {"Estádio:", 182},
        {"Capacidade:", 196}, {"Mat. Esportivo:", 210}, {"Patrocinio:", 224}};
    for (const auto& l : rotulos)
        QRBand1->texto(QRect(0, l.y, 88, 14), QString::fromUtf8(l.rotulo), f12);
    // There is one more field than labels: y 140 holds the second address line under the
    // "Endereço:" label.
    const struct { const char* campo; int y; } campos[] = {
        {"Endereco1", 126}, {"Endereco2", 140}, {"Telefone", 154}, {"Endereco", 168}, {"Estadio", 182},
        {"Capacidade", 196}, {"MatEsportivo", 210}, {"Patrocinio", 224}};
    for (const auto& c : campos)
        QRBand1->campo(QRect(88, c.y, 252, 14), campoClube(c.campo), f12);
    // The memo is filled as a value and handed to adiciona; the returned pointer is what the
    // antesDeImprimir closure writes the titles into.
    ElementoRelatorio memo;
    memo.tipo = ElementoRelatorio::Tipo::Memo;
    memo.nome = QStringLiteral("QRMemo1");
    memo.area = QRect(345, 126, 373, 129);
    memo.fonte = fonte(11);
    memo.alinhamento = Qt::AlignLeft | Qt::AlignTop;
    ElementoRelatorio* QRMemo1 = QRBand1->adiciona(memo);
    titulo(QRBand1, QRect(0, 257, kLargura, 17), QStringLiteral("TABELA DE JOGOS"));

    // QRBand1BeforePrint: the titles and the two banners of the club.
    const QString titulos = dados.titulos;
    // Element pointers and the club dataset pointer are captured by value; imagens by reference,
    // which ties the closure to preparaTime's lifetime.
    QRBand1->antesDeImprimir = [=, &imagens] {
        QRMemo1->texto = titulos;
        QRImage1->imagem = imagens.carrega(figuraClube(QStringLiteral("Relatorios"), *clube, QStringLiteral("Cod_Time")));
        QRImage2->imagem = imagens.carrega(figuraClube(QStringLiteral("RelatoriosC"), *clube, QStringLiteral("Cod_Time")));
    };

    // QRBand2BeforePrint: the two badges of the match.
    BandaRelatorio* QRBand2 = r->detalhe(15, QStringLiteral("QRBand2"));
    const LinhaJogo linha = colunasJogo(QRBand2, dados.Query1);
    const Dataset* jogos = &dados.Query1;
    // The LinhaJogo copy holds the badge element pointers, so each match row reloads its own two
    // badges from the Time1 and Time2 codes.
    QRBand2->antesDeImprimir = [=, &imagens] {
        linha.escudo1->imagem = imagens.carrega(figuraClube(QStringLiteral("MiniR"), *jogos, QStringLiteral("Time1")));
        linha.escudo2->imagem = imagens.carrega(figuraClube(QStringLiteral("MiniR"), *jogos, QStringLiteral("Time2")));
    };

    // The 105 px footer holds the club's standings line, read from Query5, and its projection,
    // read from Query4, each from that dataset's current record.
    BandaRelatorio* QRBand3 = r->rodape(105, QStringLiteral("QRBand3"));
    titulo(QRBand3, QRect(0, 5, 439, 17), QStringLiteral("CLASSIFICAÇÃO"));
    titulo(QRBand3, QRect(444, 5, 274, 17), QStringLiteral("PROJEÇÃO"));
    QRBand3->retangulo(QRect(0, 25, 439, 17), kPrata);
    QRBand3->retangulo(QRect(444, 25, 274, 17), kPrata);
    const QFont rotulo = fonte(12, true);
    const struct { const char* t; int x; } colunas[] = {
        {"Posição", 57}, {"P", 127}, {"J", 157}, {"V", 187}, {"E", 217}, {"D", 247}, {"GP", 277}, {"GC", 307},
        {"SG", 337}, {"AP", 367}, {"Posição", 483}, {"P", 553}, {"J", 583}, {"V", 613}, {"E", 643}, {"D", 673}};
    for (const auto& c : colunas) {
        const QString t = QString::fromUtf8(c.t);
        // Headings longer than two characters ("Posição") get a 60 px box; the short ones get 30
        // px.
        QRBand3->texto(QRect(c.x, 25, t.size() > 2 ? 60 : 30, 17), t, rotulo);
    }
    const Dataset* q5 = &dados.Query5;
    const Dataset* q4 = &dados.Query4;
    auto valor = [](const Dataset* d, const char* nome) { return [d, n = QString::fromLatin1(nome)] { return texto(*d, n); }; };
    const QFont f11 = fonte(11), f11b = fonte(11, true);
    QRBand3->campo(QRect(65, 42, 30, 15), valor(q5, "Colocacao"), f11b, Qt::AlignRight | Qt::AlignVCenter);
    const struct { const char* campo; int x; } classif[] = {
        {"Pontos", 116}, {"Jogos", 146}, {"Vitorias", 176}, {"Empates", 206}, {"Derrotas", 236},
        {"GolsPro", 270}, {"GolsContra", 300}, {"SaldoGols", 330}, {"Aproveitamento", 362}};
    for (const auto& c : classif)
        QRBand3->campo(QRect(c.x, 42, 30, 15), valor(q5, c.campo), f11, Qt::AlignCenter);
    QRBand3->campo(QRect(491, 42, 30, 15), valor(q4, "Colocacao"), f11b, Qt::AlignRight | Qt::AlignVCenter);
    const struct { const char* campo; int x; } proj[] = {
        {"Projecao", 542}, {"Proj_J", 572}, {"Proj_V", 602}, {"Proj_E", 632}, {"Proj_D", 662}};
    for (const auto& c : proj)
        QRBand3->campo(QRect(c.x, 42, 30, 15), valor(q4, c.campo), f11, Qt::AlignCenter);
    // A 3 px rule at y 74, immediately above the footer line drawn at 76.
    QRBand3->linha(QRect(0, 74, kLargura, 3));
    linhaRodape(QRBand3, 76);
    return r;
}

// ---------------------------------------------------------------------------
// Standings report.

std::unique_ptr<Relatorio> TfReport::qrClassificacao(Dataset& query1, ImagensRelatorio& imagens)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Classificação"));
    r->setDados(&query1);
    const Dataset* d = &query1;
    auto campo = [d](const char* nome) { return [d, n = QString::fromLatin1(nome)] { return texto(*d, n); }; };

    // The 135 px header holds the banner (0–89), the title (97–114) and the column-heading bar
    // (117–134).
    BandaRelatorio* QRBand4 = r->cabecalho(135, QStringLiteral("QRBand4"));
    ElementoRelatorio* QRImage6 = QRBand4->imagem(QRect(0, 0, kLargura, 89), true, QStringLiteral("QRImage6"));
    titulo(QRBand4, QRect(0, 97, kLargura, 17), QStringLiteral("CLASSIFICAÇÃO"));
    QRBand4->retangulo(QRect(0, 117, kLargura, 17), kPrata);
    const QFont rotulo = fonte(12, true);
    const struct { const char* t; int x; } colunas[] = {
        {"Posição", 84}, {"Equipe", 145}, {"P", 284}, {"J", 324}, {"V", 364}, {"E", 404}, {"D", 444},
        {"GP", 480}, {"GC", 520}, {"SG", 560}, {"AP", 600}};
    for (const auto& c : colunas) {
        const QString t = QString::fromUtf8(c.t);
        QRBand4->texto(QRect(c.x, 117, t.size() > 2 ? 60 : 30, 17), t, rotulo);
    }
    // QRBand4BeforePrint: the header banner.
    QRBand4->antesDeImprimir = [QRImage6, &imagens] { QRImage6->imagem = imagens.carrega(Caminhos::atual().relatorio()); };

    // A 20 px band per club. qrFundo is a 546 px rectangle from x 84 behind the whole row,
    // recoloured for each row.
    BandaRelatorio* QRBand5 = r->detalhe(20, QStringLiteral("QRBand5"));
    ElementoRelatorio* qrFundo = QRBand5->retangulo(QRect(84, 0, 546, 20), Qt::white, QStringLiteral("qrFundo"));
    QRBand5->campo(QRect(93, 0, 30, 20), campo("Colocacao"), fonte(11, true), Qt::AlignRight | Qt::AlignVCenter);
    ElementoRelatorio* QRImage10 = QRBand5->imagem(QRect(144, 0, 20, 20), true, QStringLiteral("QRImage10"));
    QRBand5->campo(QRect(166, 0, 105, 20), campo("Time"), fonte(11), Qt::AlignLeft | Qt::AlignVCenter);
    const struct { const char* campo; int x; } valores[] = {
        {"Pontos", 274}, {"Jogos", 314}, {"Vitorias", 354}, {"Empates", 394}, {"Derrotas", 434},
        {"GolsPro", 474}, {"GolsContra", 514}, {"SaldoGols", 554}, {"Aproveitamento", 594}};
    for (const auto& v : valores)
        QRBand5->campo(QRect(v.x, 0, 30, 20), campo(v.campo), fonte(11), Qt::AlignCenter);
    // QRBand5BeforePrint: the badge, and the row's colour by its position (odd white, even yellow).
    QRBand5->antesDeImprimir = [=, &imagens] {
        QRImage10->imagem = imagens.carrega(figuraClube(QStringLiteral("MiniR"), *d, QStringLiteral("Cod_Time")));
        // When the dataset has no Colocacao field, the record number decides the colour instead.
        // For example, place 3 is white and place 4 is yellow.
        const int posicao = d->hasField(QStringLiteral("Colocacao")) ? d->asInt(QStringLiteral("Colocacao")) : d->recNo();
        const QColor cor = posicao % 2 == 0 ? kAmarelo : QColor(Qt::white);
        // Fill and outline share the same colour, so the row shows no border.
        qrFundo->preenchimento = cor;
        qrFundo->contorno = cor;
    };

    // The 210 px footer holds the headings at 3, three memos from 22 to 181, a rule at 180 and the
    // footer line at 182.
    BandaRelatorio* QRBand6 = r->rodape(210, QStringLiteral("QRBand6"));
    // The leading space in the text together with left alignment indents the heading inside its
    // silver strip.
    ElementoRelatorio* h1 = titulo(QRBand6, QRect(0, 3, 450, 17), QStringLiteral(" REGULAMENTO"));
    h1->alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    ElementoRelatorio* h2 = titulo(QRBand6, QRect(455, 3, 263, 17), QStringLiteral(" LEGENDA"));
    h2->alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    // One memo value is reused for QRMemo2–4; only name, area, font and text change between the
    // adiciona calls, while type and alignment carry over.
    ElementoRelatorio memo;
    memo.tipo = ElementoRelatorio::Tipo::Memo;
    memo.alinhamento = Qt::AlignLeft | Qt::AlignTop;
    memo.fonte = fonte(11);
    memo.nome = QStringLiteral("QRMemo2");
    memo.area = QRect(0, 22, 450, 159);
    memo.texto = QStringList{
        QStringLiteral("Participam do Campeonato Golazzo de 2001 vinte e oito equipes."),
        QStringLiteral("Na Primeira Fase elas jogam entre si, em turno único."),
        QStringLiteral("Os quatro primeiros colocados passam para as Semifinais e os quatro últimos são "
                       "rebaixados para a segunda divisão."),
        QStringLiteral("Nas Semifinais as equipes jogam no sistema de mata-mata, com jogos de ida e volta."),
        QStringLiteral("Os vencedores fazem a Final do campeonato, também em dois jogos."),
        QStringLiteral("Os critérios de desempate em caso de dois ou mais times terminarem com o mesmo número "
                       "de pontos são:"),
        QStringLiteral("- Número de vitórias"),
        QStringLiteral("- Saldo de Gols"),
        QStringLiteral("- Gols a Favor"),
        QStringLiteral("- Sorteio")}.join(QLatin1Char('\n'));
    QRBand6->adiciona(memo);
    memo.nome = QStringLiteral("QRMemo3");
    // An 18 px column of abbreviations whose nine lines line up with the nine meanings in QRMemo4
    // beside it.
    memo.area = QRect(455, 22, 18, 159);
    memo.fonte = fonte(11, true);
    memo.texto = QStringLiteral("P\nJ\nV\nE\nD\nGP\nGC\nSG\nAP");
    QRBand6->adiciona(memo);
    memo.nome = QStringLiteral("QRMemo4");
    memo.area = QRect(473, 22, 245, 159);
    memo.fonte = fonte(11);
    memo.texto = QStringLiteral("- Pontos\n- Jogos\n- Vitórias\n- Empates\n- Derrotas\n- Gols Pró\n- Gols Contra\n"
                                "- Saldo de Gols\n- Aproveitamento");
    QRBand6->adiciona(memo);
    QRBand6->linha(QRect(0, 180, kLargura, 1));
    linhaRodape(QRBand6, 182);
    return r;
}

// ---------------------------------------------------------------------------
// Match table report.

std::unique_ptr<Relatorio> TfReport::qrTabela(Dataset& table1, ImagensRelatorio& imagens)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Tabela de Jogos"));
    r->setDados(&table1);
    const Dataset* d = &table1;

    // 89 px of banner plus an 18 px row for the odds headings at y 91.
    BandaRelatorio* QRBand7 = r->cabecalho(89 + 18, QStringLiteral("QRBand7"));
    ElementoRelatorio* QRImage7 = QRBand7->imagem(QRect(0, 0, kLargura, 89), true, QStringLiteral("QRImage7"));
    // The titles of the odds columns, under the banner.
    const QFont negrito = fonte(11, true);
    // Right-aligned and ending 10 px before the first odds column: it starts at 200 with width
    // 320, so it ends at 520.
    QRBand7->texto(QRect(200, 91, kColunasOdds[0] - 210, 15), QStringLiteral("Chances (%) dos jogos a jogar:"), negrito,
                   Qt::AlignRight | Qt::AlignVCenter);
    const char* titulosOdds[3] = {"Mandante", "Empate", "Visitante"};
    for (int k = 0; k < 3; ++k)
        QRBand7->texto(QRect(kColunasOdds[k], 91, kLarguraOdds, 15), QString::fromLatin1(titulosOdds[k]), negrito,
                       Qt::AlignCenter);
    // QRBand7BeforePrint: the header banner.
    QRBand7->antesDeImprimir = [QRImage7, &imagens] { QRImage7->imagem = imagens.carrega(Caminhos::atual().relatorio()); };

    // Rows are grouped on the raw Dia value returned by this lambda, while the band itself prints
    // the day formatted through texto.
    BandaRelatorio* QRGroup1 = r->cabecalhoGrupo(19, QStringLiteral("QRGroup1"),
                                                 [d] { return d->value(QStringLiteral("Dia")); });
    QRGroup1->campo(QRect(0, 1, kLargura, 17), [d] { return texto(*d, QStringLiteral("Dia")); }, fonte(13, true),
                    Qt::AlignCenter)->fundo = kPrata;

    // QRBand8BeforePrint: the two badges of the match.
    BandaRelatorio* QRBand8 = r->detalhe(15, QStringLiteral("QRBand8"));
    const LinhaJogo linha = colunasJogo(QRBand8, table1);
    // The odds of a first-phase match not concluded (home win, draw, away win), fitted once
    // for the report: the same numbers as the grids' hints and the CSV.
    auto odds = std::make_shared<std::optional<QHash<int, Chances::Probabilidades>>>();
    for (int k = 0; k < 3; ++k)
        QRBand8->campo(QRect(kColunasOdds[k], 0, kLarguraOdds, 15), [d, odds, k]() -> QString {
            // Concluded matches and rows without Cod_Jogo leave all three odds cells blank.
            if (Regras::situacao(texto(*d, QStringLiteral("Situacao"))) == Regras::Situacao::Concluido
                || texto(*d, QStringLiteral("Cod_Jogo")).isEmpty())
                return QString();
            if (!*odds)
                *odds = Chances::probabilidadesDosJogos(Banco::principal());
            // A match absent from the fitted table also gives a blank cell.
            const auto p = (*odds)->constFind(d->value(QStringLiteral("Cod_Jogo")).toInt());
            if (p == (*odds)->constEnd())
                return QString();
            // k picks the column: 0 is home win, 1 is draw, 2 is away win.
            const double v = k == 0 ? p->casa : k == 1 ? p->empate : p->fora;
            return Chances::texto(Chances::Chance{v, false});
        }, fonte(11), Qt::AlignCenter);
    QRBand8->antesDeImprimir = [=, &imagens] {
        linha.escudo1->imagem = imagens.carrega(figuraClube(QStringLiteral("MiniR"), *d, QStringLiteral("Time1")));
        linha.escudo2->imagem = imagens.carrega(figuraClube(QStringLiteral("MiniR"), *d, QStringLiteral("Time2")));
    };

    // A 32 px footer: a 1 px rule at y 2 and the footer line at 4.
    BandaRelatorio* QRBand9 = r->rodape(32, QStringLiteral("QRBand9"));
    QRBand9->linha(QRect(0, 2, kLargura, 1));
    linhaRodape(QRBand9, 4);
    return r;
}

// ---------------------------------------------------------------------------

PaginasRelatorio TfReport::preparaTime(const DadosRelatorioTime& dados)
{
    // Pages are prepared first so that every picture load is recorded in imagens. The failures are
    // then reported once, in one message for the whole report.
    ImagensRelatorio imagens;
    PaginasRelatorio p = qrTime(dados, imagens)->prepara();
    p.dados = DadosRelatorios::time(dados);
    reportaFalhas(imagens);
    return p;
}

PaginasRelatorio TfReport::preparaClassificacao(Dataset& query1)
{
    ImagensRelatorio imagens;
    PaginasRelatorio p = qrClassificacao(query1, imagens)->prepara();
    p.dados = DadosRelatorios::classificacao(query1);
    reportaFalhas(imagens);
    return p;
}

// The report has no dataset: every row is built from chances.linhas at layout time. The header's
// height grows with the club count, e.g. 28 clubs give 138 + 28×19 + 200 = 870 px.
std::unique_ptr<Relatorio> TfReport::qrChances(const Chances::Resultado& chances, ImagensRelatorio& imagens)
{
    // Everything in the page header: the report has no rows of a dataset and one page.
    auto r = std::make_unique<Relatorio>(QStringLiteral("Chances"));
    const int n = static_cast<int>(chances.linhas.size());
    const int linha = 19, topo = 138;
    BandaRelatorio* b = r->cabecalho(topo + n * linha + 200, QStringLiteral("QRBandChances"));
    ElementoRelatorio* banner = b->imagem(QRect(0, 0, kLargura, 89), true, QStringLiteral("QRImageChances"));
    titulo(b, QRect(0, 97, kLargura, 17), QStringLiteral("CHANCES"));

    // The table.
    const int largTabela = 500;
    // The heading bar covers only the 500 px table; the heat map to its right has its own place
    // numbers.
    b->retangulo(QRect(0, 119, largTabela, 17), kPrata)->contorno = kPrata;
    const QFont rotulo = fonte(11, true);
    // Each column has its own x and width. "Equipe" starts at 46, after the row number (0–22) and
    // the badge (26–43), and is the only left-aligned column.
    const struct { const char* t; int x, w; } colunas[] = {
        {"#", 0, 22},          {"Equipe", 46, 96},  {"P esp.", 144, 44},   {"1º", 188, 44},       {"Semi", 232, 44},
        {"Título", 276, 44},   {"Rebaix.", 320, 50}, {"Pts semi", 372, 62}, {"Pts perm.", 436, 62}};
    for (const auto& c : colunas)
        b->texto(QRect(c.x, 119, c.w, 17), QString::fromUtf8(c.t), rotulo,
                 c.x == 46 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    QVector<ElementoRelatorio*> escudos;
    for (int i = 0; i < n; ++i) {
        const Chances::Linha& l = chances.linhas[i];
        const int y = topo + i * linha;
        // Row i shows place i+1, so the first row is white and the second yellow.
        const QColor cor = (i + 1) % 2 == 0 ? kAmarelo : QColor(Qt::white);
        b->retangulo(QRect(0, y, largTabela, linha), cor)->contorno = cor;
        b->texto(QRect(0, y, 22, linha), QString::number(i + 1), fonte(11, true), Qt::AlignRight | Qt::AlignVCenter);
        escudos << b->imagem(QRect(26, y + 1, 17, 17), true);
        b->texto(QRect(46, y, 96, linha), l.time, fonte(11), Qt::AlignLeft | Qt::AlignVCenter);
        // The seven values fill colunas[2] to colunas[8] in order, from expected points to the
        // points needed to stay up.
        const QString valores[7] = {Chances::textoPontos(l.pontosEsperados), Chances::texto(l.primeiro),
                                    Chances::texto(l.semifinal), Chances::texto(l.titulo),
                                    Chances::texto(l.rebaixamento), pontosNecessarios(l.pontosSemifinal),
                                    pontosNecessarios(l.pontosPermanencia)};
        for (int k = 0; k < 7; ++k)
            b->texto(QRect(colunas[2 + k].x, y, colunas[2 + k].w, linha), valores[k], fonte(11), Qt::AlignCenter);
    }

    // The heat map: each club's chance of each place, on the paper's white, framed.
    const int x0 = largTabela + 14, celula = std::max(1, (kLargura - x0) / std::max(1, n));
    // Only the places Chances::numerado selects get a number. Each label is 12 px wider than its
    // cell and centred on it, so numbers can spill over narrow cells.
    for (int k = 0; k < n; ++k)
        if (Chances::numerado(k, n))
            b->texto(QRect(x0 + k * celula - 6, 118, celula + 12, 15), QString::number(k + 1), fonte(11, true),
                     Qt::AlignCenter)
                ->nome = QStringLiteral("lugar %1").arg(k);
    // Thin bars over the first and last min(4, n) places mark the semifinal and relegation zones.
    const int z = std::min(4, n);
    b->retangulo(QRect(x0, 133, z * celula, 3), Cores::zonaSemifinal)->contorno = Cores::zonaSemifinal;
    b->retangulo(QRect(x0 + (n - z) * celula, 133, z * celula, 3), Cores::zonaRebaixamento)->contorno =
        Cores::zonaRebaixamento;
    const QColor kGradeMapa(200, 200, 200);
    // The k bound also respects colocacoes' size, so a shorter list leaves the remaining cells
    // unpainted.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n && k < chances.linhas[i].colocacoes.size(); ++k)
            b->retangulo(QRect(x0 + k * celula, topo + i * linha, celula, linha),
                         Chances::cor(chances.linhas[i].colocacoes[k], Qt::white),
                         QStringLiteral("mapa %1 %2").arg(i).arg(k))
                ->contorno = Qt::white;
    // A grey frame 1 px outside the map on every side.
    b->retangulo(QRect(x0 - 1, topo - 1, n * celula + 2, n * linha + 2), Qt::transparent)->contorno = kGradeMapa;

    // The colour key under the map: blank, then each step, with its range in percent.
    const int yEscala = topo + n * linha + 8;
    QStringList faixas{QStringLiteral("0")};
    for (const Chances::Tom& t : Chances::kTons)
        faixas << QString::fromUtf8(t.texto);
    // The map's width is split among the "0" swatch and one swatch per tone. Each swatch is drawn
    // 2 px narrower to leave gaps between them.
    const int largFaixa = (n * celula) / static_cast<int>(faixas.size());
    b->texto(QRect(x0 - 110, yEscala, 104, 12), QStringLiteral("Chance (%)"), fonte(11, true),
             Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < faixas.size(); ++i) {
        const QRect r(x0 + i * largFaixa, yEscala, largFaixa - 2, 12);
        // Swatch i > 0 takes colour i-1 of Cores::escalaChances, so that list must have at least
        // as many colours as kTons has tones.
        b->retangulo(r, i == 0 ? QColor(Qt::white) : Cores::escalaChances[i - 1], QStringLiteral("escala %1").arg(i))
            ->contorno = QColor(90, 90, 90);
        b->texto(QRect(r.left(), yEscala + 13, r.width(), 14), faixas[i], fonte(11), Qt::AlignCenter);
    }

    ElementoRelatorio memo;
    memo.tipo = ElementoRelatorio::Tipo::Memo;
    memo.nome = QStringLiteral("QRMemoChances");
    memo.alinhamento = Qt::AlignLeft | Qt::AlignTop;
    memo.fonte = fonte(11);
    memo.area = QRect(0, yEscala + 36, kLargura, 120);
    // Chances::nota's text, followed by an explanation of the two points columns and their "–"
    // mark.
    memo.texto = Chances::nota(chances)
                 + QStringLiteral("\nPts semi e Pts perm.: os pontos ao fim da primeira fase que dão ao menos 50, 90 e "
                                  "99% de chance de ir às semifinais e de não ser rebaixado (–: nenhum total basta).");
    b->adiciona(memo);

    // n and the escudos vector are copied into the closure, and escudos[i] receives the badge of
    // chances.linhas[i].codigo.
    b->antesDeImprimir = [=, &imagens] {
        banner->imagem = imagens.carrega(Caminhos::atual().relatorio());
        const Caminhos& c = Caminhos::atual();
        for (int i = 0; i < n; ++i)
            escudos[i]->imagem = imagens.carrega(c.junta({QStringLiteral("Imagens"), QStringLiteral("Times"),
                                                          QStringLiteral("MiniR"),
                                                          QString::number(chances.linhas[i].codigo) + QStringLiteral(".bmp")}));
    };

    BandaRelatorio* rodape = r->rodape(20, QStringLiteral("QRBandChancesRodape"));
    linhaRodape(rodape, 3);
    return r;
}

PaginasRelatorio TfReport::preparaChances(const Chances::Resultado& chances)
{
    ImagensRelatorio imagens;
    PaginasRelatorio p = qrChances(chances, imagens)->prepara();
    reportaFalhas(imagens);
    p.dados = DadosRelatorios::chances(chances);
    return p;
}

TfPreview* TfReport::previewChances(QWidget* tela, const Chances::Resultado& chances)
{
    return comeca(tela, [&] { return preparaChances(chances); });
}

// ---------------------------------------------------------------------------
// The season over time: the chart of the "Evolução" page.

std::unique_ptr<Relatorio> TfReport::qrEvolucao(const QImage& grafico, const QString& tituloGrafico, const QString& times,
                                                ImagensRelatorio& imagens)
{
    // Everything in the page header: one page, no rows of a dataset.
    auto r = std::make_unique<Relatorio>(QStringLiteral("Evolução"));
    // The chart keeps its proportions across the page's width.
    const int altura = grafico.isNull() ? 600
                                        : std::min(820, static_cast<int>(std::lround(
                                                            double(kLargura) * grafico.height() / grafico.width())));
    // Fixed space above the chart (148) and below it (60) for the memo.
    BandaRelatorio* b = r->cabecalho(148 + altura + 60, QStringLiteral("QRBandEvolucao"));
    ElementoRelatorio* banner = b->imagem(QRect(0, 0, kLargura, 89), true, QStringLiteral("QRImageEvolucao"));
    titulo(b, QRect(0, 97, kLargura, 17), QStringLiteral("EVOLUÇÃO"));
    b->texto(QRect(0, 119, kLargura, 18), tituloGrafico, fonte(13, true), Qt::AlignLeft | Qt::AlignVCenter)->nome =
        QStringLiteral("QRLabelEvolucao");
    // An empty club list prints a placeholder instead of a blank line.
    ElementoRelatorio* clubes = b->texto(QRect(0, 136, kLargura, 16), times.isEmpty() ? QStringLiteral("Nenhum time escolhido") : times,
                                         fonte(11), Qt::AlignLeft | Qt::AlignVCenter);
    clubes->nome = QStringLiteral("QRLabelTimes");
    ElementoRelatorio* figura = b->imagem(QRect(0, 156, kLargura, altura), true, QStringLiteral("QRImageGrafico"));
    // The chart is set at build time, not through imagens, so it never adds to the reported
    // failures.
    figura->imagem = grafico;

    ElementoRelatorio memo;
    memo.tipo = ElementoRelatorio::Tipo::Memo;
    memo.nome = QStringLiteral("QRMemoEvolucao");
    memo.alinhamento = Qt::AlignLeft | Qt::AlignTop;
    memo.fonte = fonte(11);
    // The memo starts 4 px below the chart's bottom edge (156 + altura).
    memo.area = QRect(0, 160 + altura, kLargura, 44);
    memo.texto = QStringLiteral("Situação após cada rodada concluída da primeira fase: posição e pontos pelos jogos até "
                                "a rodada, na ordem da classificação; chances pelo modelo da página Chances, ajustado "
                                "só com os jogos até a rodada.");
    b->adiciona(memo);
    b->antesDeImprimir = [banner, &imagens] { banner->imagem = imagens.carrega(Caminhos::atual().relatorio()); };

    BandaRelatorio* rodape = r->rodape(20, QStringLiteral("QRBandEvolucaoRodape"));
    linhaRodape(rodape, 3);
    return r;
}

// The export data comes from the caller as is, instead of being derived from a dataset as the
// other reports do.
PaginasRelatorio TfReport::preparaEvolucao(const QImage& grafico, const QString& titulo, const QString& times,
                                           const DadosCsv& dados)
{
    ImagensRelatorio imagens;
    PaginasRelatorio p = qrEvolucao(grafico, titulo, times, imagens)->prepara();
    p.dados = dados;
    reportaFalhas(imagens);
    return p;
}

TfPreview* TfReport::previewEvolucao(QWidget* tela, const QImage& grafico, const QString& titulo, const QString& times,
                                     const DadosCsv& dados)
{
    return comeca(tela, [&] { return preparaEvolucao(grafico, titulo, times, dados); });
}

PaginasRelatorio TfReport::preparaTabela(Dataset& table1)
{
    ImagensRelatorio imagens;
    PaginasRelatorio p = qrTabela(table1, imagens)->prepara();
    p.dados = DadosRelatorios::tabela(table1);
    reportaFalhas(imagens);
    return p;
}

// The preview is the screen's child, so it is freed with the screen at the latest, and
// WA_DeleteOnClose frees it as soon as it closes. Pages are attached before showing so the window
// opens on page 1.
TfPreview* TfReport::abrePreview(QWidget* tela, const PaginasRelatorio& paginas)
{
    // A child window of the screen: not blocked by the screen's modality, freed with it at the latest.
    auto* preview = new TfPreview(tela);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->mostraPaginas(paginas);
    preview->mostra();
    return preview;
}

TfPreview* TfReport::previewTime(QWidget* tela, const DadosRelatorioTime& dados)
{
    // The lambda captures by reference, which holds because comeca runs it before returning.
    return comeca(tela, [&] { return preparaTime(dados); });
}

TfPreview* TfReport::previewClassificacao(QWidget* tela, Dataset& query1)
{
    return comeca(tela, [&] { return preparaClassificacao(query1); });
}

TfPreview* TfReport::previewTabela(QWidget* tela, Dataset& table1)
{
    return comeca(tela, [&] { return preparaTabela(table1); });
}
