#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>

namespace varnolt {

class MenuHandler;

// A menu item that leaves its enabled state and its command to the handlers registered on
// it. In every enabling pass it starts disabled and asks each handler, in registration order,
// whether it claims the item; the last to claim becomes the active handler and receives the
// command. The item holds its handlers but does not own them.
//
// This is the widget-free item: the menu bar shows it through an action that follows
// changed() and calls Action() when chosen.
class NotifyingMenuItem : public QObject
{
    Q_OBJECT

public:
    explicit NotifyingMenuItem(QObject *parent = nullptr);

    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    bool isSeparator() const { return m_text == u"-"; }
    // Ctrl + this character; null when the item has no shortcut.
    QChar commandKey() const { return m_commandKey; }
    void setCommandKey(QChar key);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    // The handler that claimed the item in the latest pass, or nullptr.
    MenuHandler *ActiveHandler() const { return m_activeHandler; }
    // Ensure: ActiveHandler() is handler afterwards.
    void setActiveHandler(MenuHandler *handler);

    // Require: handler not null. Appends it unless already registered.
    // Ensure: IndexOf(handler) > -1.
    void AddHandler(MenuHandler *handler);
    // Require: handler not null. Removes it when registered; the active handler stays.
    // Ensure: IndexOf(handler) == -1.
    void RemoveHandler(MenuHandler *handler);
    // Index of this very handler object in registration order, or -1.
    int IndexOf(const MenuHandler *handler) const;
    const QList<MenuHandler *> &Handlers() const { return m_handlers; }

    // The enabling pass: disable, clear the active handler, ask every handler.
    void EnableMenu();
    // The command: handed to the active handler; false when there is none.
    bool Action();

Q_SIGNALS:
    // Text, shortcut, enabled state or check mark changed.
    void changed();

private:
    QString m_text;
    QChar m_commandKey;
    bool m_enabled = false;
    bool m_checked = false;
    MenuHandler *m_activeHandler = nullptr;
    QList<MenuHandler *> m_handlers;
};

} // namespace varnolt
