/*
 * Builds and owns the Window menu's items: Zoom, Minimize, a separator, Bring All To Front and
 * another separator, then one entry per added window. Each added window puts a Zoom and a Minimize
 * handler on the fixed items and a list handler on its own entry. m_windowHandlerMap owns those
 * handlers by window, so removal can unregister and destroy them. itemAppended and itemRemoved let
 * a menu bar mirror m_items, and EnableMenu runs the pass on every item in order.
 */
#include "core/windowmenu/WindowMenuItem.h"

#include "core/platform/PlatformWindow.h"
#include "core/windowmenu/BringAllToFrontMenuHandler.h"
#include "core/windowmenu/DBCModule.h"
#include "core/windowmenu/MinimizeWindowMenuHandler.h"
#include "core/windowmenu/NotifyingMenuItem.h"
#include "core/windowmenu/WindowListMenuHandler.h"
#include "core/windowmenu/ZoomWindowMenuHandler.h"

namespace varnolt {

WindowMenuItem::WindowMenuItem(WindowSystem &windows, QObject *parent)
    : QObject(parent)
    , m_windows(windows)
{
    appendItem(QStringLiteral("WindowZoomWindow"), QStringLiteral("Zoom Window"));
    // Only Minimize gets a shortcut, Ctrl+M.
    appendItem(QStringLiteral("WindowMinimizeWindow"), QStringLiteral("Minimize Window"))
        ->setCommandKey(u'M');
    appendItem(QStringLiteral("WindowSeparator1"), QStringLiteral("-"));
    NotifyingMenuItem *bringAll =
        appendItem(QStringLiteral("WindowBringAllToFront"), QStringLiteral("Bring All To Front"));
    // The Bring All handler serves every window and lives as long as this object, so it is kept
    // outside the per-window map.
    m_bringAllToFront = std::make_unique<BringAllToFrontMenuHandler>(m_windows);
    bringAll->AddHandler(m_bringAllToFront.get());
    appendItem(QStringLiteral("WindowSeparator3"), QStringLiteral("-"));
}

WindowMenuItem::~WindowMenuItem() = default;

NotifyingMenuItem *WindowMenuItem::child(const QString &name) const
{
    for (NotifyingMenuItem *item : m_items) {
        if (item->name() == name)
            return item;
    }
    return nullptr;
}

NotifyingMenuItem *WindowMenuItem::fixedItem(const QString &name) const
{
    NotifyingMenuItem *item = child(name);
    DBCModule::Ensure(item != nullptr, "WindowMenuItem::fixedItem");
    return item;
}

NotifyingMenuItem *WindowMenuItem::WindowZoomWindow() const
{
    return fixedItem(QStringLiteral("WindowZoomWindow"));
}

NotifyingMenuItem *WindowMenuItem::WindowMinimizeWindow() const
{
    return fixedItem(QStringLiteral("WindowMinimizeWindow"));
}

NotifyingMenuItem *WindowMenuItem::WindowBringAllToFront() const
{
    return fixedItem(QStringLiteral("WindowBringAllToFront"));
}

QString WindowMenuItem::entryName(const PlatformWindow &window)
{
    // entryNumber 4 gives "Window4"; RemoveWindowFromMenu finds the entry again by this name.
    return QStringLiteral("Window") + QString::number(window.entryNumber());
}

WindowMenuItem::HandlerMap *WindowMenuItem::handlersOf(const PlatformWindow *window)
{
    for (auto &[registered, handlers] : m_windowHandlerMap) {
        if (registered == window)
            return &handlers;
    }
    return nullptr;
}

bool WindowMenuItem::isRegistered(const PlatformWindow *window) const
{
    return const_cast<WindowMenuItem *>(this)->handlersOf(window) != nullptr;
}

NotifyingMenuItem *WindowMenuItem::appendItem(const QString &name, const QString &text)
{
    auto *item = new NotifyingMenuItem(this);
    item->setName(name);
    item->setText(text);
    m_items.append(item);
    // The item is already in m_items when the signal goes out, so a listener can find it through
    // child().
    Q_EMIT itemAppended(item);
    return item;
}

void WindowMenuItem::AddWindowToMenu(PlatformWindow *window)
{
    if (!DBCModule::Require(window != nullptr, "WindowMenuItem::AddWindowToMenu"))
        return;
    // A window already in the map is ignored, so it never gets a second entry or a second set of
    // handlers.
    if (isRegistered(window))
        return;
    // The reference into the new map entry stays valid because nothing else is added to
    // m_windowHandlerMap until the attach calls below are done.
    HandlerMap &handlers = m_windowHandlerMap.emplace_back(window, HandlerMap{}).second;

    auto attach = [&handlers](NotifyingMenuItem *item, std::unique_ptr<MenuHandler> handler) {
        // The item keeps only a raw pointer; the unique_ptr moved into the map keeps the handler
        // alive until the window is removed.
        item->AddHandler(handler.get());
        handlers.emplace_back(item, std::move(handler));
    };
    attach(WindowZoomWindow(), std::make_unique<ZoomWindowMenuHandler>(window, m_windows));
    attach(WindowMinimizeWindow(), std::make_unique<MinimizeWindowMenuHandler>(window, m_windows));
    NotifyingMenuItem *entry =
        appendItem(entryName(*window), WindowListMenuHandler::captionFor(window->title()));
    attach(entry, std::make_unique<WindowListMenuHandler>(window, m_windows));
}

void WindowMenuItem::RemoveWindowFromMenu(PlatformWindow *window)
{
    if (!DBCModule::Require(window != nullptr, "WindowMenuItem::RemoveWindowFromMenu"))
        return;
    HandlerMap *handlers = handlersOf(window);
    if (!handlers)
        return;

    NotifyingMenuItem *entry = child(entryName(*window));
    // Every handler of the window leaves its item before the map entry is erased, because erasing
    // destroys the handlers the items point to.
    for (auto &[item, handler] : *handlers) {
        item->RemoveHandler(handler.get());
        // A handler that is going away must not stay active on a fixed item.
        if (item->ActiveHandler() == handler.get())
            item->setActiveHandler(nullptr);
    }
    if (entry) {
        m_items.removeOne(entry);
        // itemRemoved is emitted while the entry still exists, so listeners may use the pointer
        // before it is deleted.
        Q_EMIT itemRemoved(entry);
        delete entry;
    }
    std::erase_if(m_windowHandlerMap, [window](const auto &p) { return p.first == window; });
}

void WindowMenuItem::EnableMenu()
{
    // Separators have no handlers, so every pass leaves them disabled.
    for (NotifyingMenuItem *item : m_items)
        item->EnableMenu();
}

} // namespace varnolt
