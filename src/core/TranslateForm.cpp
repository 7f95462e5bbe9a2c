/*
 * Walks a window's object tree and swaps the visible texts for those of one language section.
 * TranslateForm sets the title and starts TranslateComponents, which recurses through the children
 * and hands each one with a tag of its own to translateControl. That function picks the text
 * property by widget type and passes the present text to GetText as default.
 */
#include "core/TranslateForm.h"

#include "core/CLLang.h"
#include "core/Frame.h"
#include "core/Tags.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// A whole item list is looked up as one text with a line per item, and split again after the
// lookup.
QString lineList(const QStringList& items)
{
    return items.join(QLatin1Char('\n'));
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList itemsOf(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The tab widget showing page as one of its tabs, if any.
QTabWidget* tabHolder(QWidget* page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent, not its parent.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// The first matching type wins. Check boxes and radio buttons are covered by QAbstractButton, and
// the tab page test comes last, so it sees only widgets of none of the types before it.
void translateControl(const QString& section, QObject* object)
{
    const QString key = QString::number(Tag(object));
    auto text = [&](const QString& current) { return GetText(section, key, current); };

    // An action is no QWidget, so it must be handled before the widget cast; its tool tip is left
    // alone.
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (!action->isSeparator())
            action->setText(text(action->text()));
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text(label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text(button->text()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text(edit->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text(group->title()));
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(text(menu->title()));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Clearing loses the selection, so it is put back by position. If index 4 was selected and
        // the translation has only 3 lines, nothing is selected.
        const int current = combo->currentIndex();
        const QStringList items = text(lineList(itemsOf(combo))).split(QLatin1Char('\n'));
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(current < combo->count() ? current : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const QStringList items = text(lineList(itemsOf(list))).split(QLatin1Char('\n'));
        // Check states are read before clear() deletes the items, and go back by position; lines
        // beyond the old count start unchecked.
        QList<Qt::CheckState> states;
        for (int i = 0; i < list->count(); ++i)
            states << list->item(i)->checkState();
        // The first item decides for the whole list.
        const bool checkable = list->count() > 0 && (list->item(0)->flags() & Qt::ItemIsUserCheckable);
        list->clear();
        for (int i = 0; i < items.size(); ++i) {
            auto* item = new QListWidgetItem(items[i], list);
            if (checkable) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(i < states.size() ? states[i] : Qt::Unchecked);
            }
        }
    } else if (QTabWidget* tabs = tabHolder(widget)) {
        // The caption belongs to the tab widget, not to the page, so it is read and set through
        // the page's index.
        const int index = tabs->indexOf(widget);
        tabs->setTabText(index, text(tabs->tabText(index)));
    }
    // A hint is looked up only where the widget already has one.
    if (!widget->toolTip().isEmpty())
        widget->setToolTip(GetText(section, QStringLiteral("h_") + key, widget->toolTip()));
}

} // namespace

void TranslateComponents(const QString& section, QObject* container)
{
    // Qt keeps children in creation order. Controls nested in plain containers
    // belong to the same window, so the walk goes through them; frames follow
    // their own rule.
    const QObjectList children = container->children();
    // The loop runs over a copy of the child list, so changes that the setters make to the
    // container's children do not disturb it.
    for (QObject* child : children) {
        const int tag = Tag(child);
        // In section "12", children tagged 0 or 12 are not translated themselves, but the walk
        // still goes below them.
        const bool ownTag = tag != 0 && QString::number(tag) != section;
        if (ownTag)
            translateControl(section, child);
        // In section "12", a frame tagged 30 is passed to translateControl but its contents are
        // skipped. An ordinary widget tagged 30 is translated and entered as well.
        if (IsFrame(child)) {
            if (!ownTag)
                TranslateComponents(section, child);
        } else {
            TranslateComponents(section, child);
        }
    }
}

void TranslateForm(QWidget* form)
{
    const QString section = QString::number(Tag(form));
    form->setWindowTitle(GetText(section, QStringLiteral("1"), form->windowTitle()));
    TranslateComponents(section, form);
}
