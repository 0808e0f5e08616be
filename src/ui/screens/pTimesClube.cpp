// The team screen at work: the club on show (chosen in the picker, read
// from the views, its pictures) and what its buttons and its match list's
// menu open. The page itself is built in pTimes.cpp.
#include "ui/screens/pTimes.h"

#include "core/data/Dataset.h"
#include "core/install/Caminhos.h"
#include "core/reports/DadosRelatorios.h"
#include "ui/screens/GradeJogos.h"
#include "ui/shell/Acessibilidade.h"
#include "ui/shell/AtivacaoMoldura.h"
#include "ui/shell/Mensagens.h"
#include "ui/Telas.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QUrl>

bool TfTimes::event(QEvent* e)
{
    // Events sent while the screen is being built, and the deferred delete
    // that frees it, go straight to the dialog.
    if (!m_ativacao || e->type() == QEvent::DeferredDelete)
        return QDialog::event(e);
    const bool conta = m_ativacao->conta(e);
    const QPointer<TfTimes> viva(this);
    const bool r = QDialog::event(e);
    if (!viva)
        return r;
    if (e->type() == QEvent::Show && dbJogos && dbJogos->currentIndex().isValid())
        // The current goals cell shows its editor once the list is on screen.
        dbJogos->vaiParaPrimeiroPlacar(dbJogos->currentIndex().row());
    m_ativacao->depoisDoEvento(conta, [this] { FormActivate(); });
    if (conta || e->type() == QEvent::Show)
        Acessibilidade::completaNomes(this);
    return r;
}

void TfTimes::FormActivate()
{
    // After the frame's steps: the panels' places. The club and its list stay as they are.
    posicionaPaineis();
}

void TfTimes::escondePaineis()
{
    for (QWidget* p : {pnHistorico, pnEstadios, pnHino, pnMatEsportivo, pnPatrocinio, pnMenuTimes})
        p->hide();
}

bool TfTimes::eventFilter(QObject* obj, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::Resize && obj == pnPagina)
        arrumaPagina();
    if (t != QEvent::MouseMove && t != QEvent::Enter && t != QEvent::HoverMove)
        return QDialog::eventFilter(obj, e);
    if (obj == lbMatEsportivo) {
        pnPatrocinio->hide();
        pnMatEsportivo->show();
        pnMatEsportivo->raise();
    } else if (obj == lbCamisa) {
        pnMatEsportivo->hide();
        pnPatrocinio->show();
        pnPatrocinio->raise();
    } else if (obj == pnPagina || m_esconde.contains(static_cast<QWidget*>(obj))) {
        escondePaineis();
    }
    return QDialog::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------

void TfTimes::lbtnAmericaClick(QAbstractButton* botao)
{
    if (!botao)
        return;
    m_ultimoBotao = botao;
    m_codTime = botao->property("Tag").toInt();
    pnMenuTimes->hide();
    SelecionaTime();
}

void TfTimes::SelecionaTime()
{
    // A row being typed for the club on show is saved (status rule and rebuild) first.
    m_menu->grava();

    // 1. The club's matches, from the first.
    Erros::protege([this] {
        Query1->close();
        Query1->setParam(QStringLiteral("Time"), m_codTime);
        Query1->open();
    });
    // 2 and 3. The views on the club, before any picture: a picture that
    // cannot be read never leaves the previous club's texts on show.
    posicionaVistas();

    // 4. The pictures; one that cannot be read is reported and left empty.
    const Caminhos& c = Caminhos::atual();
    const std::pair<QLabel*, QString> figuras[5] = {{Image16, c.banner(m_codTime)},
                                                     {Image14, c.bannerC(m_codTime)},
                                                     {Image17, c.estadio(m_codTime)},
                                                     {Image18, c.matEsportivo(m_codTime)},
                                                     {Image19, c.patrocinios(m_codTime)}};
    for (const auto& [rotulo, arquivo] : figuras)
        rotulo->clear();
    for (const auto& [rotulo, arquivo] : figuras) {
        QLabel* r = rotulo;
        const QString a = arquivo;
        Erros::protege([r, a] { r->setPixmap(carregaImagem(a)); });
    }

    // 5. The home-goals cell of the first match, its editor shown.
    dbJogos->vaiParaPrimeiroPlacar(0);
}

void TfTimes::posicionaVistas()
{
    // The tables and the positions are read again only when the database
    // changed since they were read (a save here or on another screen);
    // otherwise the cursors move to the club.
    Banco::Versao agora;
    Erros::protege([&agora] { agora = Banco::versao(Banco::principal()); });
    const bool conhecida = agora.escritas >= 0;
    Erros::protege([this, &agora, conhecida] {
        Table3->disableControls();
        try {
            if (!conhecida || !(agora == m_versaoTabelas) || !Table2->isOpen() || !Table3->isOpen()) {
                m_versaoTabelas = {};
                Table2->refresh();
                Table3->refresh();
                m_versaoTabelas = agora;
            }
            Table2->findKey({m_codTime});
            Table3->findKey({m_codTime});
        } catch (...) {
            Table3->enableControls();
            throw;
        }
        Table3->enableControls();
    });
    Erros::protege([this, &agora, conhecida] {
        const bool le = !conhecida || !(agora == m_versaoPosicoes) || !Query5->isOpen() || !Query4->isOpen();
        m_versaoPosicoes = {};
        for (Dataset* q : {Query5, Query4}) {
            if (le) {
                q->close();
                q->open();
            }
            q->locate(QStringLiteral("Cod_Time"), m_codTime);
        }
        m_versaoPosicoes = agora;
    });
    mostraClube();
}

void TfTimes::mostraClube()
{
    auto achou = [this](Dataset* d) {
        return d->isOpen() && !d->isEmpty() && d->asInt(QStringLiteral("Cod_Time")) == m_codTime;
    };
    const bool clube = achou(Table2);
    auto texto = [&](const char* campo) { return clube ? Table2->asString(QLatin1String(campo)) : QString(); };
    Table2Fundacao->setText(texto("Fundacao"));
    Table2Endereco1->setText(texto("Endereco1"));
    Table2Endereco2->setText(texto("Endereco2"));
    Table2Telefone->setText(texto("Telefone"));
    Table2Endereco->setText(texto("Endereco"));
    Table2Estadio->setText(texto("Estadio"));
    meTitulos->setPlainText(texto("Titulos"));
    Table2MatEsportivo->setText(texto("MatEsportivo"));
    Table2Patrocinio->setText(texto("Patrocinio"));
    // The banner is a picture of the club's name: a screen reader reads the name.
    Image16->setAccessibleName(texto("Time"));
    btMenuTimes->setAccessibleDescription(clube ? QStringLiteral("Time mostrado: ") + texto("Time") : QString());

    for (int i = 0; i < 30; ++i) {
        const QString campo = QStringLiteral("P%1").arg((71 + i) % 100, 2, 10, QLatin1Char('0'));
        auto* item = new QTableWidgetItem(texto(campo.toLatin1().constData()));
        item->setTextAlignment(Qt::AlignCenter);
        grHistorico->setItem(0, i, item);
    }
    auto painel = [this](const char* nome) { return findChild<QLabel*>(QLatin1String(nome)); };
    painel("pnEstadiosEstadio")->setText(texto("Estadio"));
    painel("pnEstadiosCapacidade")->setText(texto("Capacidade"));
    painel("pnEstadiosEstadio_Oficial")->setText(texto("Estadio_Oficial"));
    painel("pnEstadiosPropriedade")->setText(texto("Propriedade"));
    painel("pnEstadiosInauguracao")->setText(texto("Inauguracao"));
    painel("pnEstadiosRecorde")->setText(texto("Recorde"));
    painel("pnHinoNomeCompleto")->setText(texto("NomeCompleto"));
    auto* hino = findChild<QTextEdit*>(QStringLiteral("meHino"));
    hino->setPlainText(texto("Hino"));
    hino->selectAll();
    hino->setAlignment(Qt::AlignHCenter);
    QTextCursor c = hino->textCursor();
    c.clearSelection();
    hino->setTextCursor(c);

    const bool estatisticas = achou(Table3);
    for (QLabel* f : std::as_const(m_figuras)) {
        const QString campo = f->objectName().mid(6);
        f->setText(estatisticas ? Table3->asString(campo) : QString());
    }
    Query5Colocacao->setText(achou(Query5) ? Query5->asString(QStringLiteral("Colocacao")) : QString());
    Query4Colocacao->setText(achou(Query4) ? Query4->asString(QStringLiteral("Colocacao")) : QString());
    Query4Proj_J->setText(achou(Query4) ? Query4->asString(QStringLiteral("Proj_J")) : QString());
}

void TfTimes::atualizaAposGravar()
{
    // The list is not run again: it keeps its row.
    posicionaVistas();
}

// ---------------------------------------------------------------------------

QString TfTimes::enderecoWeb(const QString& armazenado)
{
    if (armazenado.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || armazenado.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return armazenado;
    return QStringLiteral("Http://") + armazenado;
}

void TfTimes::abreEndereco()
{
    const QString armazenado = Table2Endereco->text().trimmed();
    // A club without an address has nothing to open.
    if (armazenado.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(enderecoWeb(armazenado), QUrl::TolerantMode));
}

bool TfTimes::gravaEdicao()
{
    return m_menu->grava();
}

void TfTimes::btClassificacaoClick()
{
    // A result being typed is saved first, so the standings count it.
    gravaEdicao();
    Telas::abreClassificacao(this);
}

void TfTimes::btRelatorioClick()
{
    // The report prints the club's matches as stored: a result being typed is
    // saved first; when that save is refused (reported) the report is not started.
    if (!gravaEdicao())
        return;
    const int linha = dbJogos->currentIndex().row();
    // The open score editor goes while the report runs through the views (it would
    // hand its text back to the row it was opened on).
    dbJogos->descartaEditor();
    Telas::relatorioTime(this, DadosRelatorioTime{*Query1, *Table2, *Query5, *Query4, meTitulos->toPlainText()});
    // The report leaves the views on their last rows: back on the club, and the list on its row.
    posicionaVistas();
    if (linha >= 0)
        Query1->setRecNo(linha + 1);
    dbJogos->mostraEditor();
}

void TfTimes::imAlterarDataClick()
{
    if (!Query1->isOpen() || Query1->isEmpty())
        return;
    // The row could not be saved: what is stored stays, and the date is not changed now.
    if (!gravaEdicao())
        return;
    const int cod = Query1->asInt(QStringLiteral("Cod_Jogo"));
    Telas::abreAlteraData(cod, this);
    // The same club again, through the last picker button: the list in its new order.
    lbtnAmericaClick(m_ultimoBotao);
}

void TfTimes::imConfrontosClick()
{
    // The shown club against the other club of the current row.
    if (!Query1->isOpen() || Query1->isEmpty())
        return;
    Erros::protege([this] {
        const int cod = m_codTime;
        const bool primeiro = Query1->asInt(QStringLiteral("Time1")) == cod;
        const int adversario = Query1->asInt(primeiro ? QStringLiteral("Time2") : QStringLiteral("Time1"));
        const QString nomeAdver = Query1->asString(primeiro ? QStringLiteral("NomeTime2") : QStringLiteral("NomeTime1"));
        Telas::abreConfrontos(cod, adversario, Table2->asString(QStringLiteral("Time")), nomeAdver, this);
    });
}

void TfTimes::imTodosJogosClick()
{
    Telas::abreTodosJogos(m_codTime, this);
}

void TfTimes::done(int resultado)
{
    // Closing saves the row being typed, like any other way of leaving it.
    m_menu->grava();
    QDialog::done(resultado);
}
