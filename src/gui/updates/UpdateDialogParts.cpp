#include "gui/updates/UpdateDialogParts.h"

#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/SystemFont.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace varnolt::UpdateDialogParts {

void setUpDialog(QDialog &dialog, const QString &objectName, int width, int height)
{
    dialog.setObjectName(objectName);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QString());
    dialog.setFixedSize(width, height);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        dialog.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, dialog.size(),
                                        screen->availableGeometry())
                        .topLeft());
    }
    auto *icon = new IconCanvas(&dialog);
    icon->move(20, 20);
}

QLabel *heading(QWidget *parent, const QString &name, const QString &text, const QRect &rect)
{
    QLabel *label = smallText(parent, name, text, rect);
    QFont font = parent->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(false);
    return label;
}

QLabel *smallText(QWidget *parent, const QString &name, const QString &text, const QRect &rect)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(SystemFont::sized(label->font(), SystemFont::SmallPoints));
    label->setGeometry(rect);
    return label;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &rect)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(rect);
    return button;
}

QProgressBar *movingBar(QWidget *parent, const QRect &rect)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setTextVisible(false);
    bar->setRange(0, 0);
    bar->setGeometry(rect);
    return bar;
}

void stopBar(QProgressBar *bar)
{
    bar->setRange(0, 100);
    bar->setValue(0);
}

} // namespace varnolt::UpdateDialogParts
