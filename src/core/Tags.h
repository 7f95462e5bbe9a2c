#pragma once
// Each named control carries its Tag (the key of its texts in the language
// file) as the dynamic property "tag".
#include <QObject>
#include <QVariant>

inline void SetTag(QObject* object, int tag)
{
    object->setProperty("tag", tag);
}

inline int Tag(const QObject* object)
{
    return object->property("tag").toInt();
}

// Names a control and gives it its Tag in one step; returns the control.
template <class T>
T* Named(T* control, const char* name, int tag = 0)
{
    control->setObjectName(QLatin1String(name));
    if (tag != 0)
        SetTag(control, tag);
    return control;
}
