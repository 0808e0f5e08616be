#include "ui/shell/Minis.h"

#include "core/errors/Erros.h"
#include "core/install/Caminhos.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>

namespace {

// A badge that cannot be read is reported once per file and session, after
// the paint that asked for it.
void reporta(const QString& arquivo)
{
    const QString mensagem = ErroArquivo(arquivo).mensagem();
    QTimer::singleShot(0, qApp, [mensagem] { Erros::reportaUmaVez(mensagem); });
}

} // namespace

QPixmap Minis::figura(const QString& arquivo)
{
    if (!Caminhos::carregavel(arquivo))
        return QPixmap();
    // The file's state straight from the file system: a grid asks for every
    // badge at every paint, and a date in local time costs a time-zone lookup.
    const std::filesystem::path caminho(reinterpret_cast<const char16_t*>(arquivo.utf16()),
                                        reinterpret_cast<const char16_t*>(arquivo.utf16()) + arquivo.size());
    std::error_code erro;
    const auto estado = std::filesystem::status(caminho, erro);
    if (erro || !std::filesystem::exists(estado)) {
        if (m_faltando.contains(arquivo))
            return QPixmap();
        m_faltando.insert(arquivo);
        reporta(arquivo);
        return QPixmap();
    }
    m_faltando.remove(arquivo);
    const auto quando = std::filesystem::last_write_time(caminho, erro);
    const qint64 alterado = erro ? -1 : static_cast<qint64>(quando.time_since_epoch().count());
    const auto tamanho = std::filesystem::is_regular_file(estado) ? std::filesystem::file_size(caminho, erro) : 0;
    const qint64 bytes = erro ? -1 : static_cast<qint64>(tamanho);
    Item& item = m_cache[arquivo];
    if (!item.lido || item.alterado != alterado || item.tamanho != bytes) {
        item.lido = true;
        item.figura = QPixmap(arquivo);
        item.alterado = alterado;
        item.tamanho = bytes;
        if (item.figura.isNull())
            reporta(arquivo);
    }
    return item.figura;
}
