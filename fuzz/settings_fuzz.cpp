// The settings record (VexaConfigv800.cfg): the checked read, then the settings dialog's boxes
// filled from it and taken back through the dialog's checks.

#include "app/dialogs/configure_entries.h"
#include "foundation/config.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const corvane::ConfigRecord defaults =
        corvane::defaultConfig(QStringLiteral("/app"), QStringLiteral("/documents"));
    QStringList reset;
    corvane::ConfigRecord c = corvane::parseConfigRecord(bytes, defaults, &reset);
    // What the check lets through passes it again unchanged (compared as stored: the reserved
    // fields are carried as they are, NaN included).
    corvane::ConfigRecord again = c;
    if (!corvane::resetUnsoundSettings(again, defaults).isEmpty())
        std::abort();
    if (corvane::packConfig(again) != corvane::packConfig(c))
        std::abort();
    (void)corvane::packConfig(c);
    const corvane::ConfigureEntries entries = corvane::configureEntriesFrom(c, c);
    corvane::ConfigRecord taken = c;
    (void)corvane::applyConfigureEntries(entries, taken);
    return 0;
}
