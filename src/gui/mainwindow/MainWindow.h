#pragma once

#include <QMainWindow>

class QLabel;

namespace varnolt {

class Session;

// The main window: the week caption above the eight publisher tabs.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Session &session, QWidget *parent = nullptr);

private:
    Session &m_session;
    QLabel *m_weekText;
};

} // namespace varnolt
