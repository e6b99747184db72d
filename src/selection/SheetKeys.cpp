#include "selection/SheetKeys.h"
#include "platform/sheet/SheetReader.h"

#include "data/FieldReaders.h"
#include "platform/variant/Characters.h"

namespace selection {

QString SheetKey(const platform::Variant& value, int length) {
    const QString text = platform::sheet::CellText(value);
    // Read from the end, as far as the key reaches: a label of any length costs its key.
    QString key;
    qsizetype blanks = 0;
    for (qsizetype i = text.size(); i-- > 0 && key.size() < length;) {
        if (!platform::IsBlank(text[i]))
            key.prepend(text[i]);
        else if (++blanks > platform::kLongestBlankText)
            return {};
    }
    return key;
}

QString SheetLabel(const QString& name, const QString& id) { return name + QStringLiteral("\r\n") + id; }

}  // namespace selection
