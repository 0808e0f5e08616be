/*
 * Turns report tables into CSV bytes and writes them to disk. Each value becomes a cell through
 * celula, each cell a field through campo, and texto joins the fields with the separator and CR
 * LF, putting the UTF-8 byte-order mark before everything. salva first checks the destination with
 * destinoRuim, then writes through gravaArquivo, and turns either reason into one message naming
 * the file.
 */
#include "core/reports/Csv.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace Csv {

QString celula(const QVariant& valor)
{
    // Invalid and null values both give an empty cell, before any type is looked at.
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // 'g' with 15 significant digits drops trailing zeros and uses no grouping; e.g. 2.50
        // gives "2.5", then "2,5".
        return QString::number(valor.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return valor.toString();
    default:
        break;
    }
    // Checked after the switch; the fixed text is written as it is, so a leading minus in it gets
    // no apostrophe.
    if (valor.typeId() == qMetaTypeId<NumeroFormatado>())
        return valor.value<NumeroFormatado>().texto;
    QString t = valor.toString();
    if (!t.isEmpty()) {
        const QChar c = t.front();
        // Only the first character counts; e.g. the text "-3 pontos" becomes "'-3 pontos", while
        // an Int -3 already returned above stays "-3".
        if (c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r')
            t.prepend(QLatin1Char('\''));
    }
    return t;
}

QString campo(const QString& celula)
{
    const bool aspas = celula.contains(kSeparador) || celula.contains(QLatin1Char('"'))
        || celula.contains(QLatin1Char('\n')) || celula.contains(QLatin1Char('\r'))
        || celula.startsWith(QLatin1Char(' ')) || celula.endsWith(QLatin1Char(' '));
    if (!aspas)
        return celula;
    QString t = celula;
    // Doubling happens only for a quoted field; e.g. a"b becomes "a""b".
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QByteArray texto(const DadosCsv& dados)
{
    QString t;
    auto linha = [&t](const QStringList& celulas) {
        QStringList campos;
        campos.reserve(celulas.size());
        for (const QString& c : celulas)
            campos << campo(c);
        t += campos.join(kSeparador);
        t += QLatin1String("\r\n");
    };
    for (int i = 0; i < dados.size(); ++i) {
        // Each line already ends in CR LF, so this one more makes the empty line between tables.
        if (i > 0)
            t += QLatin1String("\r\n");
        linha(dados[i].cabecalho);
        for (const QVariantList& valores : dados[i].linhas) {
            QStringList celulas;
            celulas.reserve(valores.size());
            for (const QVariant& v : valores)
                celulas << celula(v);
            linha(celulas);
        }
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + t.toUtf8();
}

QString destinoRuim(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (info.isDir())
        return QStringLiteral("Já existe uma pasta com esse nome.");
    // An empty file name is reported as a missing folder.
    if (arquivo.isEmpty() || !info.dir().exists())
        return QStringLiteral("A pasta não existe.");
    return {};
}

bool salva(const DadosCsv& dados, const QString& arquivo, QString* erro)
{
    auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo CSV:\n%1\n%2").arg(arquivo, motivo);
        return false;
    };
    if (const QString motivo = Csv::destinoRuim(arquivo); !motivo.isEmpty())
        return falha(motivo);
    if (const QString motivo = gravaArquivo(arquivo, texto(dados)); !motivo.isEmpty())
        return falha(motivo);
    return true;
}

QString gravaArquivo(const QString& arquivo, const QByteArray& bytes)
{
    QSaveFile f(arquivo);
    // A file that may be rewritten in a folder that may not: written in place.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    // Returning before commit leaves the QSaveFile uncommitted, so its destructor discards what
    // was written and an existing file stays as it was.
    if (f.write(bytes) != bytes.size())
        return f.errorString();
    if (!f.commit())
        return f.errorString();
    return {};
}

} // namespace Csv
