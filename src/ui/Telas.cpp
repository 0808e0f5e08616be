#include "ui/Telas.h"

#include "ui/quiz/pQuizGame.h"
#include "ui/reports/pRelatorios.h"
#include "ui/screens/ImportaResultados.h"
#include "ui/screens/pAltera.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pConfrontos.h"
#include "ui/screens/pJogos.h"
#include "ui/screens/pRanking.h"
#include "ui/screens/pTimes.h"
#include "ui/screens/pTodosJogos.h"
#include "ui/shell/Abertura.h"
#include "ui/shell/Menu.h"
#include "ui/shell/pAtualizacao.h"
#include "ui/shell/pPatrocinio.h"
#include "ui/shell/pRegras.h"
#include "ui/shell/pSkin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>

namespace Telas {

namespace {

// The control that had the keyboard focus when a screen opened another gets
// it back when that one closes. A grid's cell editor may have been replaced
// meanwhile (the row saved, the list read again): then the grid takes it,
// and hands it on to its current cell.
class VoltaDoFoco {
public:
    explicit VoltaDoFoco(QWidget* abridor)
        : m_foco(QApplication::focusWidget())
    {
        // Opened from a pop-up menu: the control under it, in the opener's window.
        QWidget* janela = abridor ? abridor->window() : nullptr;
        if (janela && (!m_foco || m_foco->window() != janela))
            m_foco = janela->focusWidget();
        for (QWidget* w = m_foco; w; w = w->parentWidget())
            if (auto* grade = qobject_cast<QAbstractItemView*>(w)) {
                m_grade = grade;
                break;
            }
    }
    ~VoltaDoFoco()
    {
        QWidget* alvo = m_foco && m_foco->isVisible() && m_foco->isEnabled() ? m_foco.data() : nullptr;
        if (!alvo && m_grade && m_grade->isVisible() && m_grade->isEnabled())
            alvo = m_grade;
        // Set while the window is not yet active again: it comes back there.
        if (alvo)
            alvo->setFocus(Qt::OtherFocusReason);
    }
    VoltaDoFoco(const VoltaDoFoco&) = delete;
    VoltaDoFoco& operator=(const VoltaDoFoco&) = delete;

private:
    QPointer<QWidget> m_foco;
    QPointer<QAbstractItemView> m_grade;
};

} // namespace

void liga(TfmMenu* menu)
{
    // One line per entry; an entry left out stays disabled with its hint.
    menu->defineAcao(TfmMenu::Jogos, [](QWidget* m) { abreTela<TfJogos>(fJogos, m); });
    menu->defineAcao(TfmMenu::Times, [](QWidget* m) { abreTela<TfTimes>(fTimes, m); });
    menu->defineAcao(TfmMenu::Classificacao, [](QWidget* m) { abreTela<TfClassificacao>(fClassificacao, m); });
    menu->defineAcao(TfmMenu::Ranking, [](QWidget* m) { abreTela<TfRanking>(fRanking, m); });
    menu->defineAcao(TfmMenu::Regras, [](QWidget* m) { abreTela<TfRegras>(fRegras, m); });
    menu->defineAcao(TfmMenu::Skins, [](QWidget* m) {
        // A new skins screen on every press; the one made at start is never shown.
        TfSkin* tela = nullptr;
        abreTela<TfSkin>(tela, m);
    });
    menu->defineAcao(TfmMenu::Quiz, [](QWidget* m) { abreTela<TfQuizGame>(fQuizGame, m); });
    menu->defineAcao(TfmMenu::Atualizacao, [](QWidget* m) { abreTela<TfAtualizacao>(fAtualizacao, m); });
}

void criaPermanentes(TfmMenu* menu)
{
    if (!fSkin)
        fSkin = new TfSkin(menu);
    if (!fPatrocinio)
        fPatrocinio = new TfPatrocinio(menu);
    if (!fReport)
        fReport = new TfReport(menu);
}

void abreClassificacao(QWidget* abridor)
{
    const VoltaDoFoco volta(abridor);
    abreTela<TfClassificacao>(fClassificacao, abridor);
}

void abreAlteraData(int codJogo, QWidget* abridor)
{
    const VoltaDoFoco volta(abridor);
    abreTela<TfAltera>(fAltera, abridor, [codJogo](TfAltera* t) { t->defineCodJogo(codJogo); });
}

void abreConfrontos(int codTime, int codAdver, const QString& nomeTime, const QString& nomeAdver, QWidget* abridor)
{
    const VoltaDoFoco volta(abridor);
    abreTela<TfConfrontos>(fConfrontos, abridor, [&](TfConfrontos* t) {
        t->CodTime = codTime;
        t->CodAdver = codAdver;
        t->NomeTime = nomeTime;
        t->NomeAdver = nomeAdver;
    });
}

void abreTodosJogos(int codTime, QWidget* abridor)
{
    const VoltaDoFoco volta(abridor);
    abreTela<TfTodosJogos>(fTodosJogos, abridor, [codTime](TfTodosJogos* t) { t->defineTime(codTime); });
}

bool importaResultados(QWidget* abridor)
{
    return ImportaResultados::executa(abridor);
}

QIcon iconeRelatorio()
{
    return TfReport::icone();
}

void relatorioTime(QWidget* tela, const DadosRelatorioTime& dados)
{
    TfReport::previewTime(tela, dados);
}

void relatorioClassificacao(QWidget* tela, Dataset& query1)
{
    TfReport::previewClassificacao(tela, query1);
}

void relatorioTabela(QWidget* tela, Dataset& table1)
{
    TfReport::previewTabela(tela, table1);
}

void relatorioChances(QWidget* tela, const Chances::Resultado& chances)
{
    TfReport::previewChances(tela, chances);
}

void relatorioEvolucao(QWidget* tela, const QImage& grafico, const QString& titulo, const QString& times,
                       const QVector<TabelaCsv>& dados)
{
    TfReport::previewEvolucao(tela, grafico, titulo, times, dados);
}

} // namespace Telas
