#pragma once
// A frame: a reusable group of controls embedded in windows. Its controls are
// translated in the section of the window that holds it when the frame's Tag
// is 0 or equals that section.
#include "core/Tags.h"

#include <QWidget>

class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr, int tag = 0) : QWidget(parent)
    {
        setProperty("isFrame", true);
        if (tag != 0)
            SetTag(this, tag);
    }
};

inline bool IsFrame(const QObject* object)
{
    return object->property("isFrame").toBool();
}
