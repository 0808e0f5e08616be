#pragma once
// The one SQLite database file of the install root, "Golazzo.db".
#include "core/errors/Erros.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace Banco {

// The file fails SQLite's own check: it cannot be used until the user puts
// the default tree back. The message says how; `causa` is only what is wrong
// with the file, in one sentence ("O arquivo está vazio."), for a tool that
// names a file the user gave it. Reported once per session.
class ErroDanificado : public ErroPrograma {
public:
    explicit ErroDanificado(const QString& mensagem, const QString& causa = QString())
        : ErroPrograma(mensagem, true)
        , m_causa(causa)
    {
    }
    QString causa() const { return m_causa; }
private:
    QString m_causa;
};

// Opens the database file under a connection name of its own (a new one
// when empty) and registers the Portuguese text order "PTBR" for the
// program's statements. A file whose stored schema still names that order
// (written by an older build) is migrated once, so that standard SQLite
// tools can read and write it.
// Throws ErroPrograma with a message for the user when the file is missing,
// locked or damaged; a damaged file (ErroDanificado: missing, empty, failing
// SQLite's check, or lacking a table or column the program uses) is named
// with what is wrong and how to get the default tree back. Nothing is
// overwritten or deleted.
QSqlDatabase abre(const QString& arquivo, QString conexao = QString(), bool criar = false);

// Opening checks the structure of every table but the history, whose size
// grows with the seasons; this is SQLite's check of the whole file, on a
// connection of its own (for a thread of its own) that is told to change
// nothing. It may still write, so that, closed last, it lets SQLite remove
// the write-ahead log's files: a read-only connection would leave them in
// the install root.
class ConferenciaCompleta {
public:
    explicit ConferenciaCompleta(QString arquivo);
    ConferenciaCompleta(const ConferenciaCompleta&) = delete;
    ConferenciaCompleta& operator=(const ConferenciaCompleta&) = delete;

    // Runs the check and closes its connection. The message for the user
    // when the file is damaged (danificado set) or the disk failed a read
    // (danificado cleared: the file may well be sound); empty when it is
    // sound, could not be read for a moment (held by another program) or
    // the check was stopped.
    QString executa(bool* danificado = nullptr);
    // Stops the check under way at once, from any thread (the program is
    // closing); a check not begun yet does not begin.
    void interrompe();
    // SQLite's own finding, empty in the same cases (for a caller that words
    // its own message).
    QString achado();

private:
    QString m_arquivo;
    QMutex m_trava;
    sqlite3* m_sqlite = nullptr; // while the check runs
    bool m_interrompida = false;
};

// The same check of a file the user names to a tool: what is wrong with it in
// one sentence, without the advice about the install folder (missing, empty,
// not a database, damaged); empty when SQLite finds nothing. Nothing is
// written, and no file is left beside it.
QString defeito(const QString& arquivo);

// The start-up has just checked this file on a connection of its own: the
// next opening of it skips the damage check (once; later ones check again).
void dispensaConferencia(const QString& arquivo);

// The file of the program's own connection, handed over by the start-up
// (and by tests). The core never looks it up itself.
void definePrincipal(const QString& arquivo);

// The program's connection to that file, opened on first use and again
// when another file has been set.
QSqlDatabase principal();
void fechaPrincipal();

// What a connection has seen of the file's content: it changes with every
// row written through the connection, every transaction taken back on it and
// every commit of another one. Views read at one version need not be read
// again while it stays. A version with escritas < 0 is unknown: read again.
struct Versao {
    qint64 conexao = -1;   // which opening of the file
    qint64 desfeitas = -1; // transactions taken back, and writes not seen one by one
    qint64 escritas = -1;  // rows written through the connection
    qint64 externas = -1;  // commits of other connections
    bool operator==(const Versao&) const = default;
};
Versao versao(QSqlDatabase db);
// The same for one table: escritas counts only that table's rows.
Versao versao(QSqlDatabase db, const QString& tabela);

// Closes and removes a connection opened by abre().
void fecha(const QString& conexao);

// Checks that the file behind a connection still holds every table and
// column the program uses, reading only its stored schema. Throws
// ErroDanificado, with the message of a damaged file, at the first one missing
// or of a type the program cannot use. A statement that fails calls it to
// tell a changed file from any other failure.
void confereEsquema(QSqlDatabase db);

// Schema objects (tables, indexes, triggers, views) whose stored statement
// names the program's own collation; empty on a sound file.
QStringList objetosComColacao(QSqlDatabase db);

// One write transaction on a connection: begun at once (so a database held
// by another program is reported before anything changes), committed by
// confirma(), rolled back when it ends unconfirmed. Inside a transaction
// already open on the connection it does nothing: the outer one decides.
class Transacao {
public:
    explicit Transacao(QSqlDatabase db);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    // Throws ErroPrograma, after rolling back, when the commit fails.
    void confirma();
    void desfaz();
private:
    QSqlDatabase m_db;
    bool m_propria = false;
};

// The reason of a database error in words for the user (locked, read-only,
// disk full, damaged), or the driver's text.
QString motivo(const QString& textoErro);
// Whether the error is the disk's (a read or write that failed, a full disk,
// a file that could not be opened) rather than the file's.
bool falhaDeDisco(const QString& textoErro);

// Orders texts without regard to case or accents ("São Paulo" between
// "Santos" and "Sport"); an exact tie-break keeps the order total.
int comparaTexto(const QString& a, const QString& b);

// The key under which a text sorts: lower case, accents removed.
QString chaveTexto(const QString& s);

} // namespace Banco
