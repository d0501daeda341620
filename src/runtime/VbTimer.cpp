#include "runtime/VbTimer.h"

VbTimer::VbTimer(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &VbTimer::Timer);
}

void VbTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply(true);
}

void VbTimer::setInterval(int ms)
{
    m_interval = ms;
    apply(true);
}

void VbTimer::apply(bool restart)
{
    if (m_enabled && m_interval > 0) {
        if (restart || !m_timer.isActive())
            m_timer.start(m_interval);
    } else {
        m_timer.stop();
    }
}
