// A walk through every window of the program, opened the way the user opens
// them: the menu, each screen its buttons open (Enter on the focused button),
// the windows those screens open (date change, import, head-to-head, club
// history), the report preview and the sponsorship page. Each window must
// carry its screen's name in its title, every control the keyboard reaches
// must have a name a screen reader can say, and Tab from inside a table must
// leave it.
#include "telas/Cena.h"
#include "core/data/Dataset.h"
#include "ui/Telas.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"
#include "ui/screens/ImportaResultados.h"
#include "ui/shell/Menu.h"
#include "ui/shell/Triangulo.h"
#include "ui/shell/pPatrocinio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {


QString descreve(const QWidget* w)
{
    const QString nome = w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), nome);
}

QString nomeAcessivel(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// The faults of one window, as "window: fault: control" lines.
QStringList verifica(QWidget* janela)
{
    QStringList falhas;
    const QString qual = QString::fromLatin1(janela->metaObject()->className());
    if (!janela->windowTitle().startsWith(QStringLiteral("Golazzo 2001 — ")))
        falhas << QStringLiteral("%1: título \"%2\"").arg(qual, janela->windowTitle());

    QList<QWidget*> controles = janela->findChildren<QWidget*>();
    controles.prepend(janela);
    const auto alcancavel = [janela](QWidget* w) {
        return w->window() == janela && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    for (QWidget* w : std::as_const(controles)) {
        if (!alcancavel(w) || w->focusProxy())
            continue;
        if (nomeAcessivel(w).isEmpty())
            falhas << QStringLiteral("%1: sem nome: %2").arg(qual, descreve(w));
    }
    // Tab and Shift+Tab from inside each table go to another control.
    for (QAbstractItemView* v : janela->findChildren<QAbstractItemView*>()) {
        if (!alcancavel(v))
            continue;
        for (const bool volta : {false, true}) {
            v->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!v->hasFocus())
                continue;
            if (volta)
                QTest::keyClick(v, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(v, Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            if (!f || f == v || v->isAncestorOf(f))
                falhas << QStringLiteral("%1: %2 não sai da tabela: %3")
                              .arg(qual, volta ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"), descreve(v));
        }
    }
    return falhas;
}

// The window on top that takes the keys.
QWidget* noTopo()
{
    if (QWidget* m = QApplication::activeModalWidget())
        return m;
    return QApplication::activeWindow();
}

// Runs fn on the next window other than `atual` to come on top, once; with
// nullptr when none comes within the limit.
void naProxima(QWidget* atual, std::function<void(QWidget*)> fn)
{
    auto* t = new QTimer;
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, relogio, atual, fn] {
        QWidget* w = noTopo();
        const bool chegou = w && w != atual && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
        if (!chegou && relogio->elapsed() < 10000)
            return;
        t->stop();
        t->deleteLater();
        fn(chegou ? w : nullptr);
    });
    t->start();
}

} // namespace

class TstPercurso : public QObject {
    Q_OBJECT

    QStringList m_falhas;
    QStringList m_visitadas;
    QTemporaryDir m_pasta;
    QString m_csv;

    // The windows each screen opens, by its class, and how it opens them.
    using Abre = std::function<void(QWidget* tela)>;
    QMap<QString, QList<QPair<QString, Abre>>> filhos() const
    {
        return {
            {QStringLiteral("TfJogos"),
             {{QStringLiteral("altera data"), [](QWidget* t) { Telas::abreAlteraData(1, t); }},
              {QStringLiteral("importa"), [](QWidget* t) { Telas::importaResultados(t); }}}},
            {QStringLiteral("TfTimes"),
             {{QStringLiteral("confrontos"),
               [](QWidget* t) {
                   Telas::abreConfrontos(1, 2, QStringLiteral("América-MG"), QStringLiteral("Atlético-MG"), t);
               }},
              {QStringLiteral("todos os jogos"), [](QWidget* t) { Telas::abreTodosJogos(1, t); }}}},
        };
    }

    // Checks a window, walks the windows it opens, then closes it.
    void percorre(QWidget* janela, const QString& caminho)
    {
        if (!janela) {
            m_falhas << QStringLiteral("%1: a janela não abriu").arg(caminho);
            return;
        }
        QApplication::processEvents();
        m_visitadas << QStringLiteral("%1 (%2)").arg(caminho, janela->windowTitle());
        QStringList falhas = verifica(janela);
        // The parts a window shows on demand: each page of a set of pages, and
        // the panels its triangle buttons open (by the keyboard where it reaches them).
        for (QStackedWidget* paginas : janela->findChildren<QStackedWidget*>()) {
            if (!paginas->isVisible())
                continue;
            const int antes = paginas->currentIndex();
            for (int i = 0; i < paginas->count(); ++i) {
                paginas->setCurrentIndex(i);
                QApplication::processEvents();
                falhas << verifica(janela);
            }
            paginas->setCurrentIndex(antes);
        }
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (!dynamic_cast<Triangulo*>(b) || !b->isVisible())
                continue;
            if (b->focusPolicy() & Qt::TabFocus) {
                b->setFocus(Qt::TabFocusReason);
                QTest::keyClick(b, Qt::Key_Return);
            } else {
                falhas << QStringLiteral("%1: fora do teclado: %2")
                              .arg(QString::fromLatin1(janela->metaObject()->className()), descreve(b));
                b->click();
            }
            QApplication::processEvents();
            falhas << verifica(janela);
        }
        falhas.removeDuplicates();
        m_falhas << falhas;
        const auto lista = filhos().value(QString::fromLatin1(janela->metaObject()->className()));
        for (const auto& [nome, abre] : lista) {
            const QString sub = caminho + QStringLiteral(" > ") + nome;
            naProxima(janela, [this, sub](QWidget* w) {
                percorre(w, sub);
                if (w)
                    w->close();
            });
            abre(janela);
            QApplication::processEvents();
        }
    }

private slots:
    void initTestCase()
    {
        m_csv = m_pasta.filePath(QStringLiteral("resultados.csv"));
        QFile f(m_csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF"
                "Date,HomeTeam,AwayTeam,FTHG,FTAG\r\n"
                "01/08/2001,America Mineiro,Vitória,2,1\r\n");
        f.close();
        ImportaResultados::escolheArquivo = [this](QWidget*) { return m_csv; };
    }

    void todasAsJanelas()
    {
        CenaMenu c({.relatorios = true});
        Telas::liga(&c.menu);
        Telas::criaPermanentes(&c.menu);
        c.menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&c.menu));
        percorre(&c.menu, QStringLiteral("menu"));

        // Every entry of the menu, as the user opens it: the focus on its button, Enter.
        for (QAbstractButton* b : std::as_const(c.menu.botoes)) {
            if (!b->isEnabled())
                continue;
            const QString caminho = QStringLiteral("menu > ") + b->text();
            bool visto = false;
            naProxima(&c.menu, [this, caminho, &visto](QWidget* w) {
                visto = true;
                percorre(w, caminho);
                if (w)
                    w->close();
            });
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Return);
            QTRY_VERIFY2(visto, qPrintable(caminho));
            QTRY_VERIFY(QApplication::activeWindow() == &c.menu);
        }

        // The report preview, as a report button opens it, and the sponsorship page.
        {
            Dataset dados;
            dados.setTableName(QStringLiteral("Jogos.DB"));
            dados.setIndexName(QStringLiteral("DiaIdx"));
            dados.open();
            std::unique_ptr<TfPreview> preview(TfReport::previewTabela(nullptr, dados));
            QVERIFY(preview);
            QVERIFY(QTest::qWaitForWindowActive(preview.get()));
            percorre(preview.get(), QStringLiteral("relatório"));
        }
        {
            QVERIFY(fPatrocinio);
            fPatrocinio->imClick(1);
            fPatrocinio->show();
            QVERIFY(QTest::qWaitForWindowActive(fPatrocinio));
            percorre(fPatrocinio, QStringLiteral("patrocínio"));
            fPatrocinio->close();
        }

        qInfo("%s", qPrintable(QStringLiteral("janelas percorridas:\n  ") + m_visitadas.join(QStringLiteral("\n  "))));
        QVERIFY2(m_falhas.isEmpty(), qPrintable(m_falhas.join(QLatin1Char('\n'))));
        QVERIFY(m_visitadas.size() >= 14);
    }
};

QTEST_MAIN(TstPercurso)
#include "tst_percurso.moc"
