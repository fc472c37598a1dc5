#include "CListBox.h"

#include "WindowInternals.h"

#include <QListWidget>

namespace {

QListWidget* ListOf(QWidget* widget)
{
    return qobject_cast<QListWidget*>(widget);
}

} // namespace

int CListBox::AddString(std::string_view text)
{
    QListWidget* list = ListOf(platform::ui::WidgetOf(this));
    if (!list)
        return -1;
    const QString item = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    int index = list->count();
    if (list->property("platformSorted").toBool()) {
        index = 0;
        while (index < list->count() && QString::compare(list->item(index)->text(), item, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    // insertItem leaves the scroll position alone: new lines below the visible part stay
    // out of sight until the user scrolls.
    list->insertItem(index, item);
    return index;
}

int CListBox::GetCount() const
{
    QListWidget* list = ListOf(platform::ui::WidgetOf(this));
    return list ? list->count() : 0;
}

std::string CListBox::GetText(int index) const
{
    QListWidget* list = ListOf(platform::ui::WidgetOf(this));
    if (!list || index < 0 || index >= list->count())
        return {};
    return list->item(index)->text().toStdString();
}

void CListBox::ResetContent()
{
    if (QListWidget* list = ListOf(platform::ui::WidgetOf(this)))
        list->clear();
}

int CListBox::GetCurSel() const
{
    QListWidget* list = ListOf(platform::ui::WidgetOf(this));
    if (!list)
        return -1;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}
