/*
 * Turns the event dispatcher's "about to block" signal into one handler call per burst of events.
 * The application-wide event filter sets m_busy, aboutToBlock queues run when that flag is set,
 * and run clears both flags before calling the handler.
 */
#include "thumbnails/ApplicationIdle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

ApplicationIdle::ApplicationIdle(std::function<void()> handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &ApplicationIdle::aboutToBlock);
}

ApplicationIdle::~ApplicationIdle()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ApplicationIdle::eventFilter(QObject* watched, QEvent* event)
{
    // Our own scheduling call is not a message of the application.
    if (watched != this)
        m_busy = true;
    // Returning false lets every event go on to its receiver.
    return false;
}

void ApplicationIdle::aboutToBlock()
{
    if (!m_busy || m_scheduled)
        return;
    m_scheduled = true;
    // Queued, so the handler runs from the event loop and not inside the dispatcher's signal.
    QMetaObject::invokeMethod(this, &ApplicationIdle::run, Qt::QueuedConnection);
}

void ApplicationIdle::run()
{
    // Cleared before the handler runs, so events it causes count towards the next idle moment.
    m_scheduled = false;
    m_busy = false;
    if (m_handler)
        m_handler();
}
