#pragma once

#include <QObject>
#include <QTimer>

// A timer with the classic Enabled and Interval rules: it ticks every Interval
// ms while Enabled and Interval > 0; enabling an enabled timer changes
// nothing; setting Interval restarts the count.
class VbTimer : public QObject
{
    Q_OBJECT
public:
    explicit VbTimer(QObject *parent = nullptr);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void setInterval(int ms);

Q_SIGNALS:
    void Timer();

private:
    void apply(bool restart);

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 0;
};
