#pragma once

#include <QDate>
#include <QWidget>

class QLabel;

namespace varnolt {

class IconCanvas;

// The About box: a fixed 321 x 267 window with the program icon, the name, the version and
// what the program does. Opened with the Alt (Option) key held, its background is the
// picture of the day of the week. Ctrl+W closes it; closing ends the window.
class AboutBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 321;
    static constexpr int Height = 267;
    static inline const QString Description = QStringLiteral(
        "Gather current and expected comic book release lists, then create your own custom "
        "pull lists.");

    // modifiersAtOpen: the keys held as the window opens; today: the date for the backdrop.
    AboutBox(Qt::KeyboardModifiers modifiersAtOpen, const QDate &today, QWidget *parent = nullptr);

    // The backdrop chosen when the window opened, or nullptr for the plain background.
    const QPixmap *backdrop() const { return m_backdrop; }

    // The day number of a date, 1 = Sunday to 7 = Saturday.
    static int dayNumber(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void StaticText1_Open();
    void Open(Qt::KeyboardModifiers modifiers, const QDate &today);

    IconCanvas *m_canvas;
    QLabel *m_name;        // StaticText2
    QLabel *m_version;     // StaticText1
    QLabel *m_description; // StaticText3
    const QPixmap *m_backdrop = nullptr;
};

} // namespace varnolt
