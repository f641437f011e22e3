#include "gui/app/Menu.h"

#include "core/app/AppMenuRules.h"
#include "core/app/MenuTree.h"
#include "core/windowmenu/WindowMenuItem.h"
#include "gui/app/TextEditCommands.h"
#include "gui/platform/QtPlatformWindow.h"
#include "gui/platform/QtWindowSystem.h"
#include "gui/windowmenu/WindowMenu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

namespace varnolt {

namespace {

// Runs the enabling pass when a Ctrl or Alt key combination is about to be matched against
// the shortcuts: ShortcutOverride reaches the focus widget just before the match. A key that
// an enabled item has is then kept from the focus widget's override, so a text field cannot
// take it for its own editing first (Ctrl+E, end of line; Ctrl+A, its own text): the menus
// come first. Where the item cannot run (its window is behind a modal dialog) the key still
// reaches the field as a key press. A watcher of its own, because the menu bar installs and
// removes itself as an application filter for its Alt-key navigation.
class ShortcutWatch : public QObject
{
public:
    explicit ShortcutWatch(Menu *menu)
        : QObject(menu), m_menu(menu)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
                m_menu->EnableMenuItems();
                if (m_menu->hasEnabledShortcut(QKeySequence(key->keyCombination()))) {
                    key->ignore();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Menu *m_menu;
};

} // namespace

Menu::Menu(QWidget *parent)
    : QMenuBar(parent)
    , m_windowSystem(std::make_unique<QtWindowSystem>())
    , m_modifiers([] { return QGuiApplication::queryKeyboardModifiers(); })
{
    setObjectName(QStringLiteral("Menu"));
    setNativeMenuBar(false);
    build();
    // A window that goes leaves the Window menu before its adapter does.
    connect(m_windowSystem.get(), &QtWindowSystem::windowGone, this, [this](PlatformWindow *gone) {
        m_windowMenu->windowMenuItem().RemoveWindowFromMenu(gone);
    });
    new ShortcutWatch(this);
    // Items start as the pass leaves them, so the force-update command starts hidden.
    EnableMenuItems();
}

Menu::~Menu()
{
    // The Window menu's items refer to the window system; they go first.
    delete m_windowMenu;
}

void Menu::build()
{
    auto registerMenu = [this](QMenu *menu, QStringView name) {
        menu->setObjectName(name.toString());
        menu->menuAction()->setObjectName(name.toString());
        menu->setSeparatorsCollapsible(true);
        menu->setToolTipsVisible(false);
        m_menus.insert(name.toString(), menu);
        m_items.insert(name.toString(), menu->menuAction());
        connect(menu, &QMenu::aboutToShow, this, &Menu::EnableMenuItems);
    };

    QMenu *applicationMenu = nullptr;
    for (const MenuTreeItem &row : MenuTree::items()) {
        const QString name = row.name.toString();
        if (row.kind == MenuItemKind::Menu) {
            QMenu *menu = addMenu(row.caption.toString());
            registerMenu(menu, row.name);
            continue;
        }
        if (row.kind == MenuItemKind::WindowMenu) {
            m_windowMenu = new WindowMenu(*m_windowSystem, this);
            m_windowMenu->setTitle(row.caption.toString());
            addMenu(m_windowMenu);
            registerMenu(m_windowMenu, row.name);
            // On Linux the application menu's items stand in a Help menu after it.
            applicationMenu = addMenu(MenuTree::ApplicationMenuCaption.toString());
            registerMenu(applicationMenu, MenuTree::ApplicationMenuName);
            continue;
        }
        QMenu *parentMenu = m_menus.value(MenuTree::linuxParent(row).toString());
        Q_ASSERT(parentMenu);
        QAction *action = nullptr;
        if (row.kind == MenuItemKind::Submenu) {
            QMenu *submenu = parentMenu->addMenu(row.caption.toString());
            registerMenu(submenu, row.name);
            action = submenu->menuAction();
        } else if (row.isSeparator()) {
            action = parentMenu->addSeparator();
            action->setObjectName(name);
        } else {
            action = parentMenu->addAction(row.caption.toString());
            action->setObjectName(name);
            if (!row.shortcut.isNull())
                action->setShortcut(QKeySequence(
                    QKeyCombination(Qt::ControlModifier, Qt::Key(row.shortcut.unicode()))));
            action->setShortcutContext(Qt::ApplicationShortcut);
            connect(action, &QAction::triggered, this, [this, name] { dispatch(name); });
        }
        action->setMenuRole(QAction::NoRole);
        m_items.insert(name, action);
    }
}

QAction *Menu::item(QStringView name) const
{
    if (QAction *action = m_items.value(name.toString()))
        return action;
    // The Window menu's own items and window entries.
    for (QAction *action : m_windowMenu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

bool Menu::hasEnabledShortcut(const QKeySequence &keys) const
{
    const QKeySequence plain(keys[0].toCombined() & ~Qt::KeypadModifier);
    auto takes = [&plain](const QAction *action) {
        return action->isEnabled() && action->isVisible() && action->shortcuts().contains(plain);
    };
    const QList<QAction *> windowItems = m_windowMenu->actions();
    return std::any_of(m_items.cbegin(), m_items.cend(), takes)
           || std::any_of(windowItems.cbegin(), windowItems.cend(), takes);
}

QMenu *Menu::menu(QStringView name) const
{
    return m_menus.value(name.toString());
}

void Menu::bind(QStringView name, Handler handler, Enabler enabled)
{
    Q_ASSERT_X(!isBound(name), "Menu::bind", "an item has one handler");
    m_handlers.insert(name.toString(), {std::move(handler), std::move(enabled)});
}

void Menu::bindWindowHandler(QWidget *window, QStringView name, Handler handler, Enabler enabled)
{
    m_windowBindings[name.toString()].append({window, std::move(handler), std::move(enabled)});
}

void Menu::registerWindow(QWidget *window)
{
    QtPlatformWindow *platformWindow = m_windowSystem->windowFor(window);
    m_windowMenu->windowMenuItem().AddWindowToMenu(platformWindow);
}

const Menu::WindowBinding *Menu::activeWindowBinding(const QString &name) const
{
    const QWidget *active = QApplication::activeWindow();
    if (!active)
        return nullptr;
    const auto it = m_windowBindings.constFind(name);
    if (it == m_windowBindings.cend())
        return nullptr;
    for (const WindowBinding &binding : *it) {
        if (binding.window == active)
            return &binding;
    }
    return nullptr;
}

void Menu::dispatch(const QString &name)
{
    if (const Handler handler = m_handlers.value(name).handler) {
        handler();
    } else if (const WindowBinding *binding = activeWindowBinding(name)) {
        binding->handler();
    } else if (TextEditCommands::handles(name)) {
        TextEditCommands::perform(name, QApplication::focusWidget());
    } else if (m_unbound) {
        m_unbound();
    }
}

void Menu::EnableMenuItems()
{
    auto apply = [this](const QList<MenuItemChange> &changes) {
        for (const MenuItemChange &change : changes) {
            QAction *action = m_items.value(change.name.toString());
            if (!action)
                continue;
            if (change.enabled)
                action->setEnabled(*change.enabled);
            if (change.visible)
                action->setVisible(*change.visible);
        }
    };
    apply(AppMenuRules::startOfPass());
    apply(AppMenuRules::EnableMenuItems(m_modifiers() & Qt::AltModifier));
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it) {
        if (it->enabled) {
            if (QAction *action = m_items.value(it.key()))
                action->setEnabled(it->enabled());
        }
    }

    QWidget *focus = QApplication::focusWidget();
    for (QStringView name : {u"EditUndo", u"EditCut", u"EditCopy", u"EditPaste", u"EditClear"}) {
        if (TextEditCommands::canPerform(name, focus))
            m_items.value(name.toString())->setEnabled(true);
    }
    for (auto it = m_windowBindings.cbegin(); it != m_windowBindings.cend(); ++it) {
        const WindowBinding *binding = activeWindowBinding(it.key());
        if (binding && (!binding->enabled || binding->enabled())) {
            if (QAction *action = m_items.value(it.key()))
                action->setEnabled(true);
        }
    }
    m_windowMenu->enableItems();
}

} // namespace varnolt
