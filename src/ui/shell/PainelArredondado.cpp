#include "ui/shell/PainelArredondado.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

PainelArredondado::PainelArredondado(QWidget* pai, const char* nome, const QColor& cor)
    : QWidget(pai)
    , m_cor(cor)
{
    setObjectName(QLatin1String(nome));
    setAttribute(Qt::WA_NoMousePropagation);
    hide();
}

QString PainelArredondado::texto() const
{
    QStringList pedacos;
    auto junta = [&pedacos](const QString& t) {
        if (!t.trimmed().isEmpty())
            pedacos << t.trimmed();
    };
    // In the order the panel's controls were made, which is their order on it.
    for (QObject* o : children()) {
        if (auto* l = qobject_cast<QLabel*>(o)) {
            junta(l->text());
        } else if (auto* t = qobject_cast<QTextEdit*>(o)) {
            junta(t->toPlainText());
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(o)) {
            junta(t->toPlainText());
        } else if (auto* v = qobject_cast<QAbstractItemView*>(o)) {
            const QAbstractItemModel* m = v->model();
            if (!m)
                continue;
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QString valor = m->index(r, c).data().toString().trimmed();
                    if (valor.isEmpty())
                        continue;
                    const QString titulo = m->headerData(c, Qt::Horizontal).toString().trimmed();
                    pedacos << (titulo.isEmpty() ? valor : titulo + QStringLiteral(": ") + valor);
                }
        }
    }
    return pedacos.join(QLatin1Char('\n'));
}

void PainelArredondado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(10, 40, 100), 1));
    p.setBrush(m_cor);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
