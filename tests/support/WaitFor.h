#pragma once
// Lets events run until a condition holds or the time is up.
#include <QElapsedTimer>
#include <QTest>

namespace testing_support {

// True when done() became true within ms milliseconds.
template <class Done>
bool WaitFor(Done done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

} // namespace testing_support
