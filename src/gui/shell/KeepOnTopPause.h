#pragma once

class QWidget;

namespace corvane {

// Drops the window's Keep On Top while a dialog of it is open, and puts it back afterwards.
class KeepOnTopPause
{
public:
    explicit KeepOnTopPause(QWidget& window);
    ~KeepOnTopPause();
    KeepOnTopPause(const KeepOnTopPause&) = delete;
    KeepOnTopPause& operator=(const KeepOnTopPause&) = delete;

private:
    QWidget& m_window;
    bool m_wasOnTop;
};

} // namespace corvane
