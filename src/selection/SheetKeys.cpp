#include "selection/SheetKeys.h"
#include "platform/sheet/SheetReader.h"

#include "data/FieldReaders.h"

namespace selection {

QString SheetKey(const platform::Variant& value, int length) {
    QString text = platform::sheet::CellText(value);
    text.remove(QLatin1Char(' '));
    return text.size() > length ? text.right(length) : text;
}

QString SheetLabel(const QString& name, const QString& id) { return name + QStringLiteral("\r\n") + id; }

}  // namespace selection
