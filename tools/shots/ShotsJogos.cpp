// The matches screen (full view and semi-finals), the date change and the
// standings pages after a few results and picks have been entered.
#include "ArvoreTeste.h"
#include "Shots.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "ui/screens/PaginaEvolucao.h"
#include "ui/screens/pAltera.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pJogos.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Menu.h"

#include <QApplication>
#include <QComboBox>

namespace {

// Results of the first round (and a few picks of the second), saved with the match rules.
void algunsResultados()
{
    // The match rules are attached before open, so each post below goes through them as a typed
    // result would. The rows are walked in RodadaIdx order.
    Dataset jogos;
    jogos.setTableName(QStringLiteral("Jogos.DB"));
    jogos.setIndexName(QStringLiteral("RodadaIdx"));
    Estatisticas::ligaRegras(jogos);
    jogos.open();
    // Scores for the first fourteen rows in index order. The loop stops early if the table has
    // fewer rows.
    const int placares[14][2] = {{2, 1}, {0, 0}, {3, 1}, {1, 2}, {4, 0}, {1, 1}, {2, 2},
                                 {0, 1}, {3, 0}, {2, 0}, {1, 3}, {0, 2}, {2, 1}, {1, 0}};
    int i = 0;
    for (jogos.first(); !jogos.eof() && i < 14; jogos.next(), ++i) {
        jogos.edit();
        jogos.setValue(QStringLiteral("Gols_Time1"), placares[i][0]);
        jogos.setValue(QStringLiteral("Gols_Time2"), placares[i][1]);
        jogos.post();
    }
    const char* const palpites[4] = {"V", "E", "D", "V"};
    // The cursor is already on the row after the last scored one, so the four picks go on the next
    // four matches.
    for (int k = 0; k < 4 && !jogos.eof(); ++k, jogos.next()) {
        const QString p = QLatin1String(palpites[k]);
        jogos.edit();
        jogos.setValue(QStringLiteral("Proj_Time1"), p);
        // The second team's pick mirrors the first: V gives D, D gives V, and E stays E.
        jogos.setValue(QStringLiteral("Proj_Time2"), p == QLatin1String("V") ? QStringLiteral("D")
                                                      : p == QLatin1String("D") ? QStringLiteral("V") : p);
        jogos.setValue(QStringLiteral("Situacao"), QStringLiteral("J"));
        jogos.post();
    }
}

} // namespace

// Each shot builds a fresh tree and menu. The global fmMenu and the screen pointers are cleared
// before their objects go out of scope, so no global is left pointing at a destroyed widget.
GZ_SHOT("jogos", [](const QString& pasta) {
    ArvoreTeste arvore;
    TfmMenu menu;
    fmMenu = &menu;
    algunsResultados();
    {
        TfJogos tela;
        fJogos = &tela;
        salvaJanela(&tela, pasta, QStringLiteral("jogos"));
        // Clicking the view button numbered 28 changes the screen before the second image is
        // saved.
        tela.botaoVisao(28)->click();
        salvaJanela(&tela, pasta, QStringLiteral("jogos-rodada28"));
        fJogos = nullptr;
    }
    fmMenu = nullptr;
});

GZ_SHOT("altera", [](const QString& pasta) {
    ArvoreTeste arvore;
    TfmMenu menu;
    fmMenu = &menu;
    {
        TfAltera tela;
        fAltera = &tela;
        // The screen is opened on the match with the lowest Cod_Jogo in the table.
        tela.defineCodJogo(arvore.valor(QStringLiteral("select min(Cod_Jogo) from Jogos")).toInt());
        salvaJanela(&tela, pasta, QStringLiteral("altera"));
        fAltera = nullptr;
    }
    fmMenu = nullptr;
});

GZ_SHOT("classificacao", [](const QString& pasta) {
    ArvoreTeste arvore;
    TfmMenu menu;
    fmMenu = &menu;
    algunsResultados();
    {
        TfClassificacao tela;
        fClassificacao = &tela;
        salvaJanela(&tela, pasta, QStringLiteral("classificacao"));
        tela.btProjecao->click();
        salvaJanela(&tela, pasta, QStringLiteral("classificacao-projecao"));
        tela.btAproveitamento->click();
        salvaJanela(&tela, pasta, QStringLiteral("classificacao-aproveitamento"));
        // The positions after the typed round need no simulation: shown at once.
        tela.btEvolucao->click();
        // Choosing the position view makes the saved image show positions rather than the tab's
        // first view.
        tela.pgEvolucao->cbVista->setCurrentIndex(GraficoEvolucao::VistaPosicao);
        salvaJanela(&tela, pasta, QStringLiteral("classificacao-evolucao"));
        fClassificacao = nullptr;
    }
    fmMenu = nullptr;
});
