#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <functional>

// A drop-down list of the mounted file systems, the chosen one in Drive().
class DriveListBox : public QComboBox
{
    Q_OBJECT
public:
    struct Volume {
        QString rootPath;
        QString name;
        bool ready = true;
    };
    using VolumeSource = std::function<QList<Volume>()>;

    explicit DriveListBox(QWidget *parent = nullptr);

    // Lists the volumes afresh, without raising Change.
    void Refresh();
    // The chosen volume's root folder, "" when the list is empty.
    QString Drive() const;
    bool DriveReady() const;
    // Chooses the volume that holds path (the longest root that contains it),
    // without raising Change.
    void SelectDriveOf(const QString &path);

    // Where the volumes come from: the mounted file systems, or a test's list.
    static VolumeSource SetVolumeSourceForTests(VolumeSource source);

Q_SIGNALS:
    // The chosen volume changed.
    void Change();

private:
    QList<Volume> m_volumes;
};
