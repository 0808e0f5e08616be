#pragma once
// What a screen reader would be told: while an Ouvinte lives, Qt's
// accessibility is switched on (the offscreen platform keeps it off) and every
// event it would hand to the platform's bridge is recorded, in order, with the
// name and description read at the moment of a focus event.
#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QList>
#include <QPointer>
#include <QString>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

class Ouvinte {
public:
    struct Evento {
        QAccessible::Event tipo;
        QPointer<QObject> objeto;
        QString nome;
        QString descricao;
        QPointer<QWidget> foco;  // the focus widget when it was told
        QPointer<QWidget> ativa; // the active window when it was told
    };

    Ouvinte()
    {
        QPlatformIntegration* p = QGuiApplicationPrivate::platformIntegration();
        m_plataforma = p ? p->accessibility() : nullptr;
        if (m_plataforma) {
            m_estava = m_plataforma->isActive();
            m_plataforma->setActive(true);
        }
        atual() = this;
        m_anterior = QAccessible::installUpdateHandler(&Ouvinte::registra);
    }
    ~Ouvinte()
    {
        QAccessible::installUpdateHandler(m_anterior);
        atual() = nullptr;
        if (m_plataforma)
            m_plataforma->setActive(m_estava);
    }
    Ouvinte(const Ouvinte&) = delete;
    Ouvinte& operator=(const Ouvinte&) = delete;

    // False when the platform has no accessibility to switch on.
    bool ligado() const { return QAccessible::isActive(); }
    void esquece() { m_eventos.clear(); }
    const QList<Evento>& eventos() const { return m_eventos; }
    // A change of text, caret, selection, name or value.
    static bool textual(QAccessible::Event t)
    {
        switch (t) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::NameChanged:
        case QAccessible::DescriptionChanged:
        case QAccessible::ValueChanged:
            return true;
        default:
            return false;
        }
    }

    // What was told of a control (and of its parts) up to its first focus
    // event: the text events before it, as hex codes, and the name and
    // description it was focused with. Which text events count: all of them,
    // those told while its window was the active one (a screen reader reads
    // only those), or those told while it already held the keyboard focus.
    enum class Quando { Sempre, JanelaAtiva, ComFoco };
    struct AteOFoco {
        bool dito = false; // its focus was told
        QStringList antes;
        QString nome;
        QString descricao;
    };
    AteOFoco ateOFoco(const QWidget* controle, Quando quando) const
    {
        AteOFoco r;
        for (const Evento& e : m_eventos) {
            auto* w = qobject_cast<QWidget*>(e.objeto.data());
            if (!w || (w != controle && !controle->isAncestorOf(w)))
                continue;
            if (e.tipo == QAccessible::Focus && w == controle) {
                r.dito = true;
                r.nome = e.nome;
                r.descricao = e.descricao;
                break;
            }
            const bool conta = quando == Quando::Sempre || (quando == Quando::ComFoco && e.foco == controle)
                || (quando == Quando::JanelaAtiva && e.ativa == controle->window());
            if (textual(e.tipo) && conta)
                r.antes << QString::number(int(e.tipo), 16);
        }
        return r;
    }

    // The events about one object, in order.
    QList<Evento> de(const QObject* o) const
    {
        QList<Evento> r;
        for (const Evento& e : m_eventos)
            if (e.objeto == o)
                r << e;
        return r;
    }

private:
    static Ouvinte*& atual()
    {
        static Ouvinte* o = nullptr;
        return o;
    }
    static void registra(QAccessibleEvent* e)
    {
        Ouvinte* o = atual();
        if (!o)
            return;
        Evento ev{e->type(), e->object(), QString(), QString(), QApplication::focusWidget(), QApplication::activeWindow()};
        if (e->type() == QAccessible::Focus)
            if (QAccessibleInterface* i = e->accessibleInterface()) {
                ev.nome = i->text(QAccessible::Name);
                ev.descricao = i->text(QAccessible::Description);
            }
        o->m_eventos << ev;
    }

    QPlatformAccessibility* m_plataforma = nullptr;
    bool m_estava = false;
    QAccessible::UpdateHandler m_anterior = nullptr;
    QList<Evento> m_eventos;
};
