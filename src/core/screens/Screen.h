#pragma once

#include <QObject>
#include <QString>

namespace dalvo {

// The logic of one screen of the stack. The stack owns it; the UI draws it.
class Screen : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
public:
    using QObject::QObject;

    // Which screen the UI shows for this logic.
    virtual QString screenName() const = 0;

    // Another screen was opened on top of this one.
    virtual void covered() { }
    // The screen on top of this one closed.
    virtual void shownAgain() { }
    // The user leaves: end everything that runs.
    virtual void leave() { }
};

} // namespace dalvo
