#pragma once
// A SQLite file layer for tests, installed as the process's default in front
// of the system's own. Every connection opened afterwards (the program's,
// through Qt's driver, which uses the same SQLite library) goes through it.
//
// It can make one call fail: the nth read, write, sync, truncation, size
// query, lock or shared-memory mapping counted from the moment it is armed,
// with an I/O error or a full disk, once or from then on. And it can cut the
// power: at a chosen sync every file is written to another folder as the
// disk held it at that file's last sync (writes not yet synced are dropped,
// the shared-memory file is lost), and every later call fails as on a
// machine that went dark. Main file, write-ahead log and shared memory are
// all covered. A sync is recorded, not passed on to the system: the test's
// disk is this layer's record of what was synced.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace VfsFalhas {

// Kinds of calls, combined as a mask.
enum Tipo : unsigned {
    Leitura = 1u << 0,     // xRead
    Escrita = 1u << 1,     // xWrite
    Sincronia = 1u << 2,   // xSync
    Truncamento = 1u << 3, // xTruncate
    Tamanho = 1u << 4,     // xFileSize
    Trava = 1u << 5,       // xLock, xUnlock, xCheckReservedLock, xShmLock
    Memoria = 1u << 6,     // xShmMap
    Abertura = 1u << 7,    // xOpen
    Exclusao = 1u << 8,    // xDelete
    Todos = (1u << 9) - 1,
};

enum class Erro {
    ES,         // the call's own I/O error code (SQLITE_IOERR_WRITE, _FSYNC, ...)
    DiscoCheio, // SQLITE_FULL
};

// Registers the layer as the default one (once per process). Connections
// opened before stay on the system's layer.
void instala();

// Whether a connection's main file goes through this layer.
bool emUso(QSqlDatabase db);

// Calls counted since the last zera(), by kind (calls of every thread).
struct Contagem {
    QMap<Tipo, int> porTipo;
    int total(unsigned tipos = Todos) const;
};
void zera();
Contagem contagem();

// Whose calls count.
enum class Threads {
    Armadora, // the thread that armed the fault
    Outras,   // every other one (work the program hands to a thread of its own)
    Todas,
};

// What to make fail.
struct Plano {
    unsigned tipos = Todos; // which calls count
    int n = 1;              // the nth of them fails (from 1)
    Erro erro = Erro::ES;
    bool persistente = false; // that call and every later one of those kinds fail
    Threads threads = Threads::Armadora;
};
void arma(const Plano& plano);
// Ends the fault: every call goes through again. Returns whether it struck.
bool desarma();
// Calls of the armed kinds made since arma().
int chamadasArmadas();
// The first call that failed since arma(), for reports: "escrita em Golazzo.db-wal".
QString falhaOcorrida();

// Power. The nth sync (from 1) counted from now, of any file, cuts it: before
// the sync takes effect when depois is false, right after it when true. The
// files as the disk then holds them are written into pasta under their own
// names; the shared-memory file is not (it is memory). From then on every call
// fails until religa().
void cortaNaSincronia(int n, bool depois, const QString& pasta);
// The power cut now, at no sync.
void cortaAgora(const QString& pasta);
bool semEnergia();
// Power back, no cut armed.
void religa();
// Syncs seen since zera().
int sincronias();

// Every file's current content is taken as what its disk holds (after the
// test copies a file over one of them, for instance).
void esqueceArquivos();

// Puts a database file back with the bytes given, and its write-ahead log
// when given (else none), without shared memory beside it, as its disk
// holds them. No connection may have it open.
void devolve(const QString& arquivo, const QByteArray& bytes, const QByteArray& log = QByteArray());
QByteArray bytes(const QString& arquivo);

// The contents of every table of a file but those left out, one line per
// table with a digest of its rows in rowid order, read on a connection of its
// own, and SQLite's integrity check of the file (without the CHECK
// constraints: conteudo compares the values). Empty strings when it cannot be
// read.
QString conteudo(const QString& arquivo, const QStringList& exceto = {});
QString integridade(const QString& arquivo);
// The first row of a statement on the file, its values joined by "|" (nulls empty).
QString consulta(const QString& arquivo, const QString& sql);

} // namespace VfsFalhas
