/*
 * Moves one stored match to another day. The constructor builds a panel with both clubs' pictures
 * and names, a date field and a confirm button, and reads no data. ativacao runs on each
 * activation: it reopens the Jogos cursor, positions it on the match set through defineCodJogo and
 * fills the screen from that row. btConfirmaClick runs from the button or from Enter in the date
 * field through eventFilter. It checks that the cursor is still on that match, refuses a day that
 * would make the match collide with another, and writes only Dia.
 */
#include "ui/screens/pAltera.h"
#include "ui/shell/Acessibilidade.h"
#include "ui/screens/CampoData.h"

#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "ui/shell/Botoes.h"
#include "core/install/Caminhos.h"
#include "ui/shell/Mensagens.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

// Points to the screen in use. The destructor resets it only when it still names that instance.
TfAltera* fAltera = nullptr;

namespace {

// Looks up a club's name in Times1. When the query fails or finds no row, the code itself is
// returned as text, so code 17 gives "17".
QString nomeDoTime(int codigo)
{
    QSqlQuery q(Banco::principal());
    q.prepare(QStringLiteral("SELECT \"Time\" FROM \"Times1\" WHERE \"Cod_Time\" = ?"));
    q.addBindValue(codigo);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return QString::number(codigo);
}

} // namespace

TfAltera::TfAltera(QWidget* parent)
    : TfmPadrao(parent)
{
    setObjectName(QStringLiteral("fAltera"));
    setCaption(QStringLiteral(" ALTERA DATA"));

    // The cursor is only opened in ativacao, so building the screen touches no data.
    Table1 = new Dataset(this);
    Table1->setTableName(QStringLiteral("Jogos.DB"));
    Table1->setIndexName(QStringLiteral("JogoIdx"));

    auto* pagina = new QVBoxLayout(centro());
    pagina->addStretch(1);

    auto* painel = new QFrame;
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Raised);
    painel->setFixedSize(300, 112);
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(8, 8, 8, 6);
    auto figura = [](const QString& nome) {
        auto* l = new QLabel;
        l->setObjectName(nome);
        l->setFixedSize(60, 60);
        l->setScaledContents(true);
        return l;
    };
    imTime1 = figura(QStringLiteral("imTime1"));
    imTime2 = figura(QStringLiteral("imTime2"));
    lbX = new QLabel(QStringLiteral("X"));
    QFont fx(QStringLiteral("Arial"));
    fx.setPixelSize(40);
    fx.setBold(true);
    lbX->setFont(fx);
    lbX->setAlignment(Qt::AlignCenter);
    // Each club's picture with its name under it.
    QFont fn(QStringLiteral("Arial"));
    fn.setPixelSize(12);
    fn.setBold(true);
    // Builds a column with the picture above its name label. nome is a reference, so the new label
    // is stored in the member passed in (lbTime1 or lbTime2).
    auto clube = [&](QLabel* figura, QLabel*& nome, const QString& objeto) {
        nome = new QLabel;
        nome->setObjectName(objeto);
        nome->setFont(fn);
        nome->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        nome->setFixedWidth(110);
        auto* coluna = new QVBoxLayout;
        coluna->setSpacing(2);
        coluna->addWidget(figura, 0, Qt::AlignHCenter);
        coluna->addWidget(nome, 0, Qt::AlignHCenter);
        return coluna;
    };
    linha->addLayout(clube(imTime1, lbTime1, QStringLiteral("lbTime1")));
    linha->addWidget(lbX, 1);
    linha->addLayout(clube(imTime2, lbTime2, QStringLiteral("lbTime2")));
    pagina->addWidget(painel, 0, Qt::AlignHCenter);
    pagina->addSpacing(16);

    lbAlterado = new QLabel(QStringLiteral("Jogo alterado para"));
    QFont fl(QStringLiteral("Arial"));
    fl.setPixelSize(13);
    fl.setBold(true);
    lbAlterado->setFont(fl);
    pagina->addWidget(lbAlterado, 0, Qt::AlignHCenter);

    // The new day typed (dd/mm/aaaa) or chosen in the calendar; Enter confirms it.
    cbData = new CampoData;
    cbData->setObjectName(QStringLiteral("cbData"));
    cbData->setAccessibleName(QStringLiteral("Nova data do jogo"));
    cbData->setCalendarPopup(true);
    // The screen filters the field's keys so that Enter confirms the date.
    cbData->installEventFilter(this);
    lbAlterado->setBuddy(cbData);
    cbData->setFixedWidth(120);
    pagina->addWidget(cbData, 0, Qt::AlignHCenter);
    pagina->addSpacing(12);

    btConfirma = new BotaoAzul(QStringLiteral("Confirma"));
    btConfirma->setObjectName(QStringLiteral("btConfirma"));
    btConfirma->setFixedSize(100, 25);
    connect(btConfirma, &QPushButton::clicked, this, &TfAltera::btConfirmaClick);
    pagina->addWidget(btConfirma, 0, Qt::AlignHCenter);
    pagina->addStretch(1);
    // The keyboard starts on the date.
    setFocusProxy(cbData);
    cbData->setFocus();
}

bool TfAltera::eventFilter(QObject* alvo, QEvent* e)
{
    // Enter in the date confirms it, as the button does (the date typed is read first).
    if (alvo == cbData && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only a bare Return or Enter counts, keypad included. With any other modifier, the key
        // goes on to the field.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            cbData->interpretText();
            // click() emits clicked, so the same btConfirmaClick runs as for a mouse click.
            btConfirma->click();
            // Consumed, so the field does not also act on the key.
            return true;
        }
    }
    return TfmPadrao::eventFilter(alvo, e);
}

TfAltera::~TfAltera()
{
    if (fAltera == this)
        fAltera = nullptr;
}

void TfAltera::ativacao()
{
    // Errors go up to the frame, which reports them once the activation is over.
    // Read again each time: the picker always starts from the stored date.
    Table1->disableControls();
    bool achou = false;
    try {
        Table1->close();
        Table1->open();
        // Positions the cursor on the match by its code. btConfirmaClick later relies on that row
        // still being the current one.
        achou = Table1->findKey({m_codJogo});
    } catch (...) {
        Table1->enableControls();
        throw;
    }
    Table1->enableControls();
    // A missing match is raised as an error, so the screen does not go on to fill its fields from
    // a row that is not that match.
    if (!achou)
        throw ErroPrograma(QStringLiteral("O jogo de código %1 não foi encontrado.").arg(m_codJogo));

    // The window is being activated and Qt tells the date field's focus next:
    // the field filled before that is not told, or a screen reader would take
    // it up on its text alone and never say its name.
    Acessibilidade::Silencio silencio;
    silencio.comeca();
    cbData->setDate(Table1->asDate(QStringLiteral("Dia")));
    imTime1->clear();
    imTime2->clear();
    const Caminhos& c = Caminhos::atual();
    imTime1->setPixmap(carregaImagem(c.normal(Table1->asInt(QStringLiteral("Time1")))));
    imTime2->setPixmap(carregaImagem(c.normal(Table1->asInt(QStringLiteral("Time2")))));

    // Both clubs named on screen, and to a screen reader on the pictures and the date.
    const QString nome1 = nomeDoTime(Table1->asInt(QStringLiteral("Time1")));
    const QString nome2 = nomeDoTime(Table1->asInt(QStringLiteral("Time2")));
    const QString jogo = QStringLiteral("%1 x %2").arg(nome1, nome2);
    lbTime1->setText(nome1);
    lbTime2->setText(nome2);
    imTime1->setAccessibleName(QStringLiteral("Escudo: %1").arg(nome1));
    imTime2->setAccessibleName(QStringLiteral("Escudo: %1").arg(nome2));
    // The accessible name carries the match and the description carries the stored day, so a
    // screen reader tells which game it is and when it is set.
    cbData->setAccessibleName(QStringLiteral("Nova data do jogo %1").arg(jogo));
    cbData->setAccessibleDescription(QStringLiteral("Data marcada: %1")
                                         .arg(Table1->asDate(QStringLiteral("Dia")).toString(QStringLiteral("dd/MM/yyyy"))));
}

void TfAltera::btConfirmaClick()
{
    // The check and the write run inside Erros::protege. The screen closes only when that call's
    // result is true.
    const bool ok = Erros::protege([this] {
        // The write below goes to whatever row is current, so the cursor must be open, not empty
        // and still on m_codJogo.
        if (!Table1->isOpen() || Table1->isEmpty() || Table1->asInt(QStringLiteral("Cod_Jogo")) != m_codJogo)
            throw ErroPrograma(QStringLiteral("O jogo de código %1 não foi encontrado.").arg(m_codJogo));
        const QDate novo = cbData->date();

        // Two matches may never agree in all seven key fields: name the one that is in the way.
        QSqlQuery q(Banco::principal());
        // Looks for another match (a different Cod_Jogo) that equals this one on the new day and
        // on the six other key fields. IS is used rather than =, so an empty (NULL) field matches
        // an empty one. The bind order follows the placeholders: Dia, then the six fields, then
        // Cod_Jogo.
        q.prepare(QStringLiteral("SELECT 1 FROM \"Jogos\" WHERE \"Dia\" = ? AND \"Apostador\" IS ? AND \"Time1\" IS ? "
                                 "AND \"Time2\" IS ? AND \"Situacao\" IS ? AND \"Divisao\" IS ? AND \"Rodada\" IS ? "
                                 "AND \"Cod_Jogo\" <> ?"));
        // The day is bound as ISO text (yyyy-MM-dd).
        q.addBindValue(novo.toString(Qt::ISODate));
        // The six values come from the current row unchanged, so the search looks for this same
        // match moved to the new day.
        for (const char* campo : {"Apostador", "Time1", "Time2", "Situacao", "Divisao", "Rodada"})
            q.addBindValue(Table1->value(QLatin1String(campo)));
        q.addBindValue(m_codJogo);
        // When another match is found, the error names the clubs, the round and the new day, and
        // nothing is written.
        if (q.exec() && q.next()) {
            const int t1 = Table1->asInt(QStringLiteral("Time1"));
            const int t2 = Table1->asInt(QStringLiteral("Time2"));
            throw ErroPrograma(QStringLiteral("Já existe o jogo %1 x %2 da rodada %3 no dia %4, com a mesma situação.\n"
                                              "A data não foi alterada.")
                                   .arg(nomeDoTime(t1), nomeDoTime(t2))
                                   .arg(Table1->asInt(QStringLiteral("Rodada")))
                                   .arg(novo.toString(QStringLiteral("dd/MM/yyyy"))));
        }

        Table1->edit();
        // If setting or posting the new day fails, the edit is cancelled before the error is
        // rethrown, so the cursor is not left in edit mode.
        try {
            Table1->setValue(QStringLiteral("Dia"), novo);
            Table1->post();
        } catch (...) {
            Table1->cancel();
            throw;
        }
    });
    if (ok)
        close();
}
