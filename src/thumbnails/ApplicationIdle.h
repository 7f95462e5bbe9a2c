#pragma once
// The application's idle moments: the handler runs once each time the event
// loop runs out of messages after it has handled at least one (so an
// application with nothing to do is not kept busy calling it).
#include <QObject>
#include <functional>

class ApplicationIdle : public QObject {
    Q_OBJECT
public:
    explicit ApplicationIdle(std::function<void()> handler, QObject* parent = nullptr);
    ~ApplicationIdle() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aboutToBlock();
    void run();

    std::function<void()> m_handler;
    bool m_busy = true;      // a message was handled since the last idle moment
    bool m_scheduled = false;
};
