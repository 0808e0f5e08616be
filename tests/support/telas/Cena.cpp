/*
 * Helpers for screen tests: saving a match through the project's dataset with its rules, finding
 * visible report previews, running statements and reading fields on the test tree, and a scene
 * that is the program's menu while it lives.
 */
#include "Cena.h"

#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"

#include <QApplication>
#include <QSqlQuery>
#include <QtTest>

void grava(int codJogo, const QVariant& g1, const QVariant& g2, const QString& palpite)
{
    Dataset jogos;
    jogos.setTableName(QStringLiteral("Jogos.DB"));
    jogos.setIndexName(QStringLiteral("JogoIdx"));
    Estatisticas::ligaRegras(jogos);
    jogos.open();
    // QVERIFY returns from the function when the key is not found, so nothing is edited or posted.
    QVERIFY(jogos.findKey({codJogo}));
    jogos.edit();
    if (!palpite.isEmpty()) {
        jogos.setValue(QStringLiteral("Proj_Time1"), palpite);
        // The away club gets the mirror pick: V becomes D and D becomes V, while E stays E.
        jogos.setValue(QStringLiteral("Proj_Time2"), palpite == QLatin1String("V") ? QStringLiteral("D")
                                                      : palpite == QLatin1String("D") ? QStringLiteral("V") : palpite);
        jogos.setValue(QStringLiteral("Situacao"), QStringLiteral("J"));
    } else {
        jogos.setValue(QStringLiteral("Gols_Time1"), g1);
        jogos.setValue(QStringLiteral("Gols_Time2"), g2);
    }
    jogos.post();
}

QList<TfPreview*> previews()
{
    QList<TfPreview*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfPreview*>(w); p && p->isVisible())
            r << p;
    return r;
}

CenaArvore::CenaArvore(bool capturaMensagens)
    : erros(capturaMensagens)
{
}

void CenaArvore::exec(const QString& sql)
{
    QSqlQuery q(arvore.banco());
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

QVariant CenaArvore::jogo(int cod, const QString& campo)
{
    // cod and campo go into the SQL as text, so campo must be a valid column expression.
    return arvore.valor(QStringLiteral("select %1 from Jogos where Cod_Jogo = %2").arg(campo).arg(cod));
}

QVariant CenaArvore::clube(int codigo, const QString& campo)
{
    return arvore.valor(QStringLiteral("select %1 from Times1 where Cod_Time = %2").arg(campo).arg(codigo));
}

void CenaArvore::insereConfronto(const QList<int>& partida, int ano)
{
    // A negative score is stored as NULL.
    const auto gols = [](int v) { return v < 0 ? QStringLiteral("NULL") : QString::number(v); };
    exec(QStringLiteral("insert into Confrontos (Data, Cod_Time1, Cod_Time2, Gols_Time1, Gols_Time2) "
                        "values ('%1-08-01', %2, %3, %4, %5)")
             .arg(ano)
             .arg(partida[0])
             .arg(partida[1])
             .arg(gols(partida[2]), gols(partida[3])));
}

void CenaArvore::historico(const QList<QList<int>>& partidas)
{
    exec(QStringLiteral("delete from Confrontos"));
    // Each match gets its own year: the first 1980, the second 1981, and so on.
    int ano = 1980;
    for (const QList<int>& p : partidas)
        insereConfronto(p, ano++);
}

CenaMenu::CenaMenu(Opcoes opcoes)
    : CenaArvore(opcoes.mensagens)
{
    // Set in the body once the menu member exists; the destructor clears it before the members are
    // destroyed.
    fmMenu = &menu;
    if (opcoes.relatorios)
        m_relatorios = std::make_unique<TfReport>();
}

CenaMenu::~CenaMenu()
{
    // Runs before menu is destroyed, so the global never points at a dead menu.
    fmMenu = nullptr;
}
