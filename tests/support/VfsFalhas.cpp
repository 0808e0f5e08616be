/*
 * Puts a SQLite file layer in front of the process's default one and passes each call on to it. On
 * the way it counts calls by kind, can fail the nth call of the armed kinds, and keeps an undo
 * record of every write or truncation not yet synced on followed files. A power cut turns those
 * records into images of the files as last synced, then stops all calls until power comes back.
 * All state sits in one mutex-guarded Estado. instala() must run before the connections to be
 * watched are opened. The remaining functions open their own connection to digest a database's
 * tables and schema or to run its integrity check.
 */
#include "VfsFalhas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QStringList>
#include <QVector>
#include <sqlite3.h>

#include <cstring>
#include <thread>

namespace VfsFalhas {

namespace {

// The name the layer registers under. sqlite3_vfs_register keeps the pointer, so it must outlive
// the registration, as a literal does.
const char* const kNome = "golazzo-falhas";

// One write or truncation not yet synced: what the range held before and the
// file's size then.
struct Desfazer {
    // The file's size before the change; the undo resizes the image back to it, which both drops
    // appended bytes and restores truncated ones.
    qint64 tamanhoAntes = 0;
    qint64 posicao = 0;
    // The bytes the range held, empty when it started at or past the end of the file.
    QByteArray antes;
};

struct Estado {
    QMutex trava;
    sqlite3_vfs* real = nullptr;
    // Counted for every call of every thread, armed or not, until zera().
    QMap<Tipo, int> contagem;
    // Syncs that passed the fault check, counted whether or not a cut is set.
    int sincronias = 0;

    bool armado = false;
    Plano plano;
    std::thread::id threadArmada;
    // Counts only calls that match the plan's kinds and threads, from arma().
    int chamadas = 0;
    bool disparou = false;
    // The report of the first failure only; later failures of a persistent plan leave it as is.
    QString ocorrida;

    int corteEm = 0; // the sync that cuts the power, 0 for none
    // Syncs seen since cortaNaSincronia(), compared against corteEm.
    int sincroniasAteCorte = 0;
    bool corteDepois = false;
    QString pastaCorte;
    // Once set, passo() fails every counted call with its own I/O code and vAccess fails too,
    // until religa().
    bool semEnergia = false;

    // Main files, logs and journals open now, by path, with their number of handles.
    QHash<QString, int> abertos;
    QHash<QString, QVector<Desfazer>> pendentes; // writes since the file's last sync
};

// A function-local static, built on first use under the language's thread-safe initialisation,
// shared by all connections and threads.
Estado& estado()
{
    static Estado e;
    return e;
}

// base must stay the first member, so the sqlite3_file* SQLite passes in can be cast back to
// Arquivo*. real points inside the same allocation, kCabeca bytes further on, and caminho is owned
// by the handle until xClose.
struct Arquivo {
    sqlite3_file base;
    sqlite3_file* real;
    QString* caminho; // null for files without a name or not followed
};

// The system layer's file lives right after ours.
constexpr int kCabeca = (sizeof(Arquivo) + 15) & ~15;

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Arquivo*>(f)->real; }
const QString* caminho(sqlite3_file* f) { return reinterpret_cast<Arquivo*>(f)->caminho; }

QString nomeDoTipo(Tipo t)
{
    switch (t) {
    case Leitura: return QStringLiteral("leitura");
    case Escrita: return QStringLiteral("escrita");
    case Sincronia: return QStringLiteral("sincronia");
    case Truncamento: return QStringLiteral("truncamento");
    case Tamanho: return QStringLiteral("tamanho");
    case Trava: return QStringLiteral("trava");
    case Memoria: return QStringLiteral("memória compartilhada");
    case Abertura: return QStringLiteral("abertura");
    case Exclusao: return QStringLiteral("exclusão");
    default: return QStringLiteral("?");
    }
}

// Counts a call of kind t (on the file named, if known) and says whether it fails, with which code.
int passo(Tipo t, int codigoES, const QString* arquivo = nullptr)
{
    // Every check and update happens under one lock, so calls from different threads get distinct
    // numbers.
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    // Without power nothing is counted and DiscoCheio is ignored: the call fails with the code it
    // was given.
    if (e.semEnergia)
        return codigoES;
    ++e.contagem[t];
    if (!e.armado || !(e.plano.tipos & t))
        return SQLITE_OK;
    // Threads::Todas passes both checks below.
    const bool armadora = std::this_thread::get_id() == e.threadArmada;
    if ((e.plano.threads == Threads::Armadora && !armadora) || (e.plano.threads == Threads::Outras && armadora))
        return SQLITE_OK;
    ++e.chamadas;
    // For example, with n = 3 the third matching call fails; later ones succeed unless
    // persistente, in which case the third and all later ones fail. An n of 0 or less never
    // matches the first test, so only a persistent plan ever fails.
    if (e.chamadas == e.plano.n || (e.plano.persistente && e.chamadas > e.plano.n)) {
        if (!e.disparou)
            e.ocorrida = nomeDoTipo(t) + (arquivo ? QStringLiteral(" em ") + QFileInfo(*arquivo).fileName() : QString());
        e.disparou = true;
        return e.plano.erro == Erro::DiscoCheio ? SQLITE_FULL : codigoES;
    }
    return SQLITE_OK;
}

qint64 tamanhoReal(sqlite3_file* r)
{
    sqlite3_int64 n = 0;
    // Goes straight to the real file, so this size query is neither counted nor failable.
    if (r->pMethods->xFileSize(r, &n) != SQLITE_OK)
        return -1;
    return n;
}

// Before a write or a truncation of a followed file: what it replaces.
void anota(sqlite3_file* f, qint64 posicao, qint64 quantos)
{
    const QString* c = caminho(f);
    // Unnamed and unfollowed files keep no undo records, so a cut never rolls them back.
    if (!c)
        return;
    sqlite3_file* r = real(f);
    const qint64 tamanho = tamanhoReal(r);
    // When the size cannot be read, nothing is recorded for this change.
    if (tamanho < 0)
        return;
    Desfazer d;
    d.tamanhoAntes = tamanho;
    d.posicao = posicao;
    // Saves only the part of the range that lies inside the file. With a file of 100 bytes, a
    // write of 8 at 96 saves 4 bytes, and a write at 120 saves none but still records the size
    // 100.
    const qint64 n = std::max<qint64>(0, std::min(quantos, tamanho - posicao));
    if (n > 0) {
        d.antes.resize(n);
        // The read goes to the real file, so it is not counted and cannot fail through the plan.
        r->pMethods->xRead(r, d.antes.data(), static_cast<int>(n), posicao);
    }
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    // Records are appended in call order; gravaImagens walks them backwards.
    e.pendentes[*c].append(d);
}

// The database files of a folder as its disk holds them: the current bytes
// with the writes since each file's last sync taken back, latest first. The
// shared-memory file is left out.
void gravaImagens(const QString& pasta, const QString& origem)
{
    Estado& e = estado();
    QSet<QString> arquivos;
    QHash<QString, QVector<Desfazer>> pendentes;
    {
        // The lists are copied under the lock, and the file I/O below runs without holding it.
        QMutexLocker trava(&e.trava);
        for (auto it = e.abertos.cbegin(); it != e.abertos.cend(); ++it)
            arquivos << it.key();
        for (auto it = e.pendentes.cbegin(); it != e.pendentes.cend(); ++it)
            arquivos << it.key();
        pendentes = e.pendentes;
    }
    // Loops over a copy, since the loop adds to the set. Logs and journals beside a followed main
    // file are included when they exist, even if no handle has them open.
    for (const QString& c : QSet<QString>(arquivos))
        for (const char* sufixo : {"-wal", "-journal"})
            if (!c.endsWith(QLatin1String("-wal")) && !c.endsWith(QLatin1String("-journal"))
                && QFileInfo::exists(c + QLatin1String(sufixo)))
                arquivos << c + QLatin1String(sufixo);
    QDir().mkpath(pasta);
    for (const QString& c : std::as_const(arquivos)) {
        // Only files in the syncing file's folder are imaged; an empty origem matches no file.
        if (QFileInfo(c).absolutePath() != origem)
            continue;
        QFile f(c);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = f.readAll();
        const QVector<Desfazer> lista = pendentes.value(c);
        // Undoing from the latest record gives the size and bytes of the last sync. Example: 100
        // bytes, then 8 written at 96 (record 100/96/4 bytes), then truncated to 50 (record
        // 104/50/54 bytes). The 50 bytes grow back to 104 with the tail restored, then the 4 bytes
        // at 96 come back and the size returns to 100.
        for (qsizetype i = lista.size() - 1; i >= 0; --i) {
            const Desfazer& d = lista[i];
            // A range past the current end is first padded with zeros so the copy stays inside the
            // buffer.
            if (bytes.size() < d.posicao + d.antes.size())
                bytes.resize(d.posicao + d.antes.size(), '\0');
            std::memcpy(bytes.data() + d.posicao, d.antes.constData(), static_cast<size_t>(d.antes.size()));
            bytes.resize(d.tamanhoAntes, '\0');
        }
        // Each image is written under its file's own name, with no folder.
        QFile saida(QDir(pasta).filePath(QFileInfo(c).fileName()));
        if (saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            saida.write(bytes);
    }
}

// ---------------------------------------------------------------- file methods

int xClose(sqlite3_file* f)
{
    auto* a = reinterpret_cast<Arquivo*>(f);
    // pMethods is null when the real file never opened, and then there is nothing to close.
    const int rc = a->real->pMethods ? a->real->pMethods->xClose(a->real) : SQLITE_OK;
    if (a->caminho) {
        Estado& e = estado();
        QMutexLocker trava(&e.trava);
        // The count per path drops to zero and the entry goes, so abertos holds only paths with a
        // live handle; pending records are kept so a later cut still drops the writes.
        if (--e.abertos[*a->caminho] <= 0)
            e.abertos.remove(*a->caminho);
    }
    delete a->caminho;
    a->caminho = nullptr;
    return rc;
}

int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 pos)
{
    // passo() returns 0 to let the call through and an error code to fail it.
    if (const int rc = passo(Leitura, SQLITE_IOERR_READ, caminho(f)))
        return rc;
    return real(f)->pMethods->xRead(real(f), p, n, pos);
}

int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 pos)
{
    if (const int rc = passo(Escrita, SQLITE_IOERR_WRITE, caminho(f)))
        return rc;
    // Recorded only after the fault check, so a write made to fail leaves no record; the old bytes
    // are read before the real write replaces them.
    anota(f, pos, n);
    return real(f)->pMethods->xWrite(real(f), p, n, pos);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 tamanho)
{
    if (const int rc = passo(Truncamento, SQLITE_IOERR_TRUNCATE, caminho(f)))
        return rc;
    const qint64 atual = tamanhoReal(real(f));
    // Shrinking records the tail that goes away. Growing, say from 4096 to 8192, records no bytes
    // at 4096 and the size 4096, so the undo cuts the file back.
    if (atual > tamanho)
        anota(f, tamanho, atual - tamanho);
    else
        anota(f, atual < 0 ? tamanho : atual, 0);
    return real(f)->pMethods->xTruncate(real(f), tamanho);
}

int xSync(sqlite3_file* f, int flags)
{
    if (const int rc = passo(Sincronia, SQLITE_IOERR_FSYNC, caminho(f)))
        return rc;
    Estado& e = estado();
    bool corta = false;
    bool depois = false;
    QString pasta;
    {
        QMutexLocker trava(&e.trava);
        ++e.sincronias;
        // Example with n = 2: the first sync brings the count to 1, and the second reaches 2 and
        // cuts. corteEm goes back to 0, so one arming cuts once.
        if (e.corteEm > 0 && ++e.sincroniasAteCorte == e.corteEm) {
            corta = true;
            depois = e.corteDepois;
            pasta = e.pastaCorte;
            e.corteEm = 0;
        }
    }
    // The folder of the file being synced picks which files are imaged.
    const QString origem = caminho(f) ? QFileInfo(*caminho(f)).absolutePath() : QString();
    // A cut before the sync images the files while this file's writes are still pending, so they
    // are dropped, and the sync reports failure.
    if (corta && !depois) {
        gravaImagens(pasta, origem);
        QMutexLocker trava(&e.trava);
        e.semEnergia = true;
        return SQLITE_IOERR_FSYNC;
    }
    // The file's writes so far are on the disk. What the disk holds is this
    // record (the writes not yet synced, dropped when the power goes): the
    // system's own sync would only take time.
    (void)flags;
    if (caminho(f)) {
        QMutexLocker trava(&e.trava);
        // Dropping the records makes the file's current bytes count as what the disk holds.
        e.pendentes.remove(*caminho(f));
    }
    // A cut after the sync images the files once this file's records are gone, so its writes
    // survive, and the sync reports success.
    if (corta) {
        gravaImagens(pasta, origem);
        QMutexLocker trava(&e.trava);
        e.semEnergia = true;
    }
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* n)
{
    // Like the calls below, a failed check returns that code without reaching the real file.
    if (const int rc = passo(Tamanho, SQLITE_IOERR_FSTAT, caminho(f)))
        return rc;
    return real(f)->pMethods->xFileSize(real(f), n);
}

int xLock(sqlite3_file* f, int nivel)
{
    if (const int rc = passo(Trava, SQLITE_IOERR_LOCK, caminho(f)))
        return rc;
    return real(f)->pMethods->xLock(real(f), nivel);
}

// A failed unlock still releases the lock: only the report of it fails, so
// that the layer's own bookkeeping of locks stays as the system keeps it.
int xUnlock(sqlite3_file* f, int nivel)
{
    const int falha = passo(Trava, SQLITE_IOERR_UNLOCK, caminho(f));
    const int rc = real(f)->pMethods->xUnlock(real(f), nivel);
    return falha ? falha : rc;
}

int xCheckReservedLock(sqlite3_file* f, int* r)
{
    // Counted as a lock call, like xLock, xUnlock and xShmLock.
    if (const int rc = passo(Trava, SQLITE_IOERR_CHECKRESERVEDLOCK, caminho(f)))
        return rc;
    return real(f)->pMethods->xCheckReservedLock(real(f), r);
}

int xFileControl(sqlite3_file* f, int op, void* arg)
{
    // This call and the sector, device, barrier and unmap calls below are neither counted nor
    // failed, even without power.
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int xSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}

int xDeviceCharacteristics(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

int xShmMap(sqlite3_file* f, int regiao, int tamanho, int estende, void volatile** p)
{
    // On failure *p is null, so SQLite sees no region mapped.
    if (const int rc = passo(Memoria, SQLITE_IOERR_SHMMAP, caminho(f))) {
        *p = nullptr;
        return rc;
    }
    return real(f)->pMethods->xShmMap(real(f), regiao, tamanho, estende, p);
}

int xShmLock(sqlite3_file* f, int inicio, int n, int flags)
{
    const int falha = passo(Trava, SQLITE_IOERR_SHMLOCK, caminho(f));
    // Like xUnlock, a failed unlock still reaches the system, while a failed lock never does.
    if (falha && !(flags & SQLITE_SHM_UNLOCK))
        return falha;
    const int rc = real(f)->pMethods->xShmLock(real(f), inicio, n, flags);
    return falha ? falha : rc;
}

void xShmBarrier(sqlite3_file* f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}

int xShmUnmap(sqlite3_file* f, int apaga)
{
    return real(f)->pMethods->xShmUnmap(real(f), apaga);
}

// Memory-mapped reads would pass the read faults by: every read goes through xRead.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** p)
{
    *p = nullptr;
    return SQLITE_OK;
}

int xUnfetch(sqlite3_file*, sqlite3_int64, void*)
{
    // Nothing to release, since xFetch never hands out a mapping.
    return SQLITE_OK;
}

// Version 3, so SQLite uses the shared-memory and fetch members; the order follows
// sqlite3_io_methods.
const sqlite3_io_methods kMetodos = {
    3,
    xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics,
    xShmMap, xShmLock, xShmBarrier, xShmUnmap,
    xFetch, xUnfetch,
};

// ---------------------------------------------------------------- layer methods

int vOpen(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida)
{
    // SQLite allocates szOsFile bytes, which is kCabeca plus the system file's size, so the system
    // file fits at offset kCabeca.
    auto* a = reinterpret_cast<Arquivo*>(f);
    // A null pMethods tells SQLite that a failed open needs no xClose on this wrapper.
    a->base.pMethods = nullptr;
    a->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kCabeca);
    // Cleared so the failure path below can tell whether the system's xOpen left anything open.
    a->real->pMethods = nullptr;
    a->caminho = nullptr;
    const QString nomeAberto = nome ? QString::fromUtf8(nome) : QString();
    if (const int rc = passo(Abertura, SQLITE_CANTOPEN, nome ? &nomeAberto : nullptr))
        return rc;
    Estado& e = estado();
    const int rc = e.real->xOpen(e.real, nome, a->real, flags, saida);
    // The system's xOpen may set pMethods even when it fails; that file is closed here, since
    // SQLite will not call xClose on it.
    if (rc != SQLITE_OK) {
        if (a->real->pMethods)
            a->real->pMethods->xClose(a->real);
        a->real->pMethods = nullptr;
        return rc;
    }
    // Only main files, logs and journals are followed; temporary and unnamed files are passed
    // through without undo records.
    if (nome && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL))) {
        // Absolute paths, so the keys match vDelete and the folder comparison in gravaImagens.
        a->caminho = new QString(QFileInfo(QString::fromUtf8(nome)).absoluteFilePath());
        QMutexLocker trava(&e.trava);
        ++e.abertos[*a->caminho];
    }
    // Set last, so SQLite sees methods only on a wrapper that opened.
    a->base.pMethods = &kMetodos;
    return SQLITE_OK;
}

int vDelete(sqlite3_vfs*, const char* nome, int sincroniza)
{
    const QString apagado = QString::fromUtf8(nome);
    // Counted and failable; the real file is not deleted when it fails.
    if (const int rc = passo(Exclusao, SQLITE_IOERR_DELETE, &apagado))
        return rc;
    Estado& e = estado();
    const int rc = e.real->xDelete(e.real, nome, sincroniza);
    // A deleted file's pending records are dropped along with it.
    if (rc == SQLITE_OK) {
        const QString c = QFileInfo(QString::fromUtf8(nome)).absoluteFilePath();
        QMutexLocker trava(&e.trava);
        e.pendentes.remove(c);
    }
    return rc;
}

int vAccess(sqlite3_vfs*, const char* nome, int flags, int* r)
{
    Estado& e = estado();
    {
        QMutexLocker trava(&e.trava);
        // Not counted; it fails only while the power is off.
        if (e.semEnergia)
            return SQLITE_IOERR_ACCESS;
    }
    return e.real->xAccess(e.real, nome, flags, r);
}

int vFullPathname(sqlite3_vfs*, const char* nome, int n, char* saida)
{
    // This one and the calls below go straight to the system layer, with no count and no failure.
    return estado().real->xFullPathname(estado().real, nome, n, saida);
}
void* vDlOpen(sqlite3_vfs*, const char* nome) { return estado().real->xDlOpen(estado().real, nome); }
void vDlError(sqlite3_vfs*, int n, char* msg) { estado().real->xDlError(estado().real, n, msg); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return estado().real->xDlSym(estado().real, h, s); }
void vDlClose(sqlite3_vfs*, void* h) { estado().real->xDlClose(estado().real, h); }
int vRandomness(sqlite3_vfs*, int n, char* s) { return estado().real->xRandomness(estado().real, n, s); }
int vSleep(sqlite3_vfs*, int us) { return estado().real->xSleep(estado().real, us); }
int vCurrentTime(sqlite3_vfs*, double* t) { return estado().real->xCurrentTime(estado().real, t); }
int vGetLastError(sqlite3_vfs*, int n, char* s) { return estado().real->xGetLastError(estado().real, n, s); }
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return estado().real->xCurrentTimeInt64(estado().real, t); }
int vSetSystemCall(sqlite3_vfs*, const char* n, sqlite3_syscall_ptr p) { return estado().real->xSetSystemCall(estado().real, n, p); }
sqlite3_syscall_ptr vGetSystemCall(sqlite3_vfs*, const char* n) { return estado().real->xGetSystemCall(estado().real, n); }
const char* vNextSystemCall(sqlite3_vfs*, const char* n) { return estado().real->xNextSystemCall(estado().real, n); }

sqlite3_vfs& camada()
{
    // Static storage, since SQLite keeps the pointer after registration; its unset members start
    // zeroed.
    static sqlite3_vfs v;
    return v;
}

// ---------------------------------------------------------------- reading a file

enum class Pedido { Conteudo, Integridade, Consulta };

QString leArquivo(const QString& arquivo, Pedido leitura, const QString& sql = QString(), const QStringList& exceto = {})
{
    sqlite3* db = nullptr;
    // The connection goes through the default layer, so once installed it is counted, and failed
    // if armed. sqlite3_open_v2 may return a handle even on failure, so it is closed either way.
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QString();
    }
    // Waits up to 2000 ms for locks the program's connections hold.
    sqlite3_busy_timeout(db, 2000);
    // Every value with its type and length, one buffer per statement.
    auto linhas = [db](const QString& sql, QStringList* saida, QByteArray* bytes) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return -1;
        int n = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++n;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const int tipo = sqlite3_column_type(st, i);
                if (bytes) {
                    // Numbers as stored, without their conversion to text.
                    bytes->append(static_cast<char>(tipo));
                    if (tipo == SQLITE_INTEGER) {
                        const sqlite3_int64 v = sqlite3_column_int64(st, i);
                        bytes->append(reinterpret_cast<const char*>(&v), sizeof v);
                    } else if (tipo == SQLITE_FLOAT) {
                        const double v = sqlite3_column_double(st, i);
                        bytes->append(reinterpret_cast<const char*>(&v), sizeof v);
                    } else if (tipo != SQLITE_NULL) {
                        // The blob is fetched before its length, so the length matches the pointer
                        // returned.
                        const char* p = static_cast<const char*>(sqlite3_column_blob(st, i));
                        const int tamanho = sqlite3_column_bytes(st, i);
                        bytes->append(reinterpret_cast<const char*>(&tamanho), sizeof tamanho);
                        if (p)
                            bytes->append(p, tamanho);
                    }
                }
                if (saida)
                    *saida << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? n : -1;
    };
    auto resumo = [](const QByteArray& b) {
        return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex());
    };
    QStringList r;
    if (leitura == Pedido::Consulta) {
        sqlite3_stmt* st = nullptr;
        // Only the first row is read; a statement that fails or returns no rows gives an empty
        // string.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r.join(QLatin1Char('|'));
    }
    if (leitura == Pedido::Integridade) {
        // The file's structure, every index against its table. The values
        // themselves are compared one by one with copies (conteudo), so the
        // tables' CHECK constraints, which would double the check's time,
        // are not evaluated again.
        sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
        // When the check cannot run, SQLite's error message becomes the only line.
        if (linhas(QStringLiteral("PRAGMA integrity_check"), &r, nullptr) < 0)
            r = QStringList{QString::fromUtf8(sqlite3_errmsg(db))};
    } else {
        QStringList tabelas;
        // If the table list cannot be read, only the schema line is produced.
        if (linhas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), &tabelas, nullptr) < 0)
            tabelas.clear();
        QByteArray esquema;
        // Covers every schema entry, including indexes, views and triggers, in a fixed order.
        linhas(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"), nullptr, &esquema);
        r << QStringLiteral("esquema %1").arg(resumo(esquema));
        QByteArray b;
        for (const QString& t : std::as_const(tabelas)) {
            // The names left out are matched without regard to case.
            if (exceto.contains(t, Qt::CaseInsensitive))
                continue;
            b.clear();
            // Quotes the name as an SQL identifier, doubling inner quotes: a"b becomes "a""b".
            const QString nome = QLatin1Char('"') + QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            // Rowid order makes the digest independent of how SQLite scans the table.
            const int n = linhas(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(nome), nullptr, &b);
            r << QStringLiteral("%1 %2 linhas %3").arg(t).arg(n).arg(resumo(b));
        }
    }
    sqlite3_close(db);
    return r.join(QLatin1Char('\n'));
}

} // namespace

int Contagem::total(unsigned tipos) const
{
    int n = 0;
    for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
        if (tipos & it.key())
            n += it.value();
    return n;
}

void instala()
{
    Estado& e = estado();
    // A second call changes nothing, so the system layer found first stays the one passed through
    // to.
    if (e.real)
        return;
    // The default layer at this moment, before this one becomes the default.
    e.real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& v = camada();
    v.iVersion = 3;
    // Room for the wrapper followed by the system layer's own file.
    v.szOsFile = kCabeca + e.real->szOsFile;
    v.mxPathname = e.real->mxPathname;
    v.zName = kNome;
    v.xOpen = vOpen;
    v.xDelete = vDelete;
    v.xAccess = vAccess;
    v.xFullPathname = vFullPathname;
    v.xDlOpen = vDlOpen;
    v.xDlError = vDlError;
    v.xDlSym = vDlSym;
    v.xDlClose = vDlClose;
    v.xRandomness = vRandomness;
    v.xSleep = vSleep;
    v.xCurrentTime = vCurrentTime;
    v.xGetLastError = vGetLastError;
    v.xCurrentTimeInt64 = vCurrentTimeInt64;
    v.xSetSystemCall = vSetSystemCall;
    v.xGetSystemCall = vGetSystemCall;
    v.xNextSystemCall = vNextSystemCall;
    // The 1 makes this layer the default for connections opened from now on.
    sqlite3_vfs_register(&v, 1);
}

bool emUso(QSqlDatabase db)
{
    // Only Qt's SQLite driver exposes a handle of type sqlite3*; any other handle gives false.
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* s = *static_cast<sqlite3* const*>(h.data());
    sqlite3_vfs* v = nullptr;
    // SQLITE_FCNTL_VFS_POINTER returns the layer serving the main database file.
    return s && sqlite3_file_control(s, "main", SQLITE_FCNTL_VFS_POINTER, &v) == SQLITE_OK && v == &camada();
}

void zera()
{
    Estado& e = estado();
    // Leaves the plan, the power and the pending records as they are.
    QMutexLocker trava(&e.trava);
    e.contagem.clear();
    e.sincronias = 0;
}

Contagem contagem()
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    return Contagem{e.contagem};
}

void arma(const Plano& plano)
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    e.plano = plano;
    e.armado = true;
    // The arming thread is recorded for the plan's thread filter, and the counter restarts from
    // zero.
    e.threadArmada = std::this_thread::get_id();
    e.chamadas = 0;
    e.disparou = false;
    e.ocorrida.clear();
}

bool desarma()
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    // chamadas and ocorrida are kept, so they can still be read after disarming.
    e.armado = false;
    return e.disparou;
}

QString falhaOcorrida()
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    return e.ocorrida;
}

int chamadasArmadas()
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    return e.chamadas;
}

void cortaNaSincronia(int n, bool depois, const QString& pasta)
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    // An n of 0 leaves no cut armed; the sync count starts over.
    e.corteEm = n;
    e.sincroniasAteCorte = 0;
    e.corteDepois = depois;
    e.pastaCorte = pasta;
}

void cortaAgora(const QString& pasta)
{
    Estado& e = estado();
    QSet<QString> pastas;
    {
        QMutexLocker trava(&e.trava);
        // Every folder holding a file with a live handle is imaged into the same pasta.
        for (auto it = e.abertos.cbegin(); it != e.abertos.cend(); ++it)
            pastas << QFileInfo(it.key()).absolutePath();
    }
    // One folder of database files at a time is what a test cuts.
    for (const QString& origem : std::as_const(pastas))
        gravaImagens(pasta, origem);
    // The power goes off only after all images are written.
    QMutexLocker trava(&e.trava);
    e.semEnergia = true;
}

bool semEnergia()
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    return e.semEnergia;
}

void religa()
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    // Pending records are kept, so a later cut still drops writes made before it.
    e.semEnergia = false;
    e.corteEm = 0;
}

int sincronias()
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    return e.sincronias;
}

void esqueceArquivos()
{
    Estado& e = estado();
    QMutexLocker trava(&e.trava);
    // Clears the records of every file, not only one.
    e.pendentes.clear();
}

void devolve(const QString& arquivo, const QByteArray& bytes, const QByteArray& log)
{
    // The old log and shared memory go first, so nothing left over is replayed onto the new bytes.
    QFile::remove(arquivo + QStringLiteral("-wal"));
    QFile::remove(arquivo + QStringLiteral("-shm"));
    auto escreve = [](const QString& nome, const QByteArray& b) {
        QFile f(nome);
        // A partial write stops the test run instead of leaving a half-restored file.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size())
            qFatal("não foi possível devolver %s", qPrintable(nome));
    };
    escreve(arquivo, bytes);
    if (!log.isEmpty())
        escreve(arquivo + QStringLiteral("-wal"), log);
    // Old undo records would otherwise be replayed onto bytes they do not describe.
    esqueceArquivos();
}

QByteArray bytes(const QString& arquivo)
{
    QFile f(arquivo);
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString conteudo(const QString& arquivo, const QStringList& exceto)
{
    return leArquivo(arquivo, Pedido::Conteudo, QString(), exceto);
}

QString integridade(const QString& arquivo)
{
    return leArquivo(arquivo, Pedido::Integridade);
}

QString consulta(const QString& arquivo, const QString& sql)
{
    return leArquivo(arquivo, Pedido::Consulta, sql);
}

} // namespace VfsFalhas
