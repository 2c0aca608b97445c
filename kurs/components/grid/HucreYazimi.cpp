#include "kurs/components/grid/HucreYazimi.h"

#include <QWidget>

#include "platform/db/DataSetError.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::components {

bool hucreyeYaz(QWidget* editor, const std::function<void()>& yaz)
{
    return platform::ui::runGuarded([&] {
        try {
            yaz();
        } catch (const platform::db::DataSetError& e) {
            if (e.kind() != platform::db::DataSetError::Kind::Conversion)
                throw;
            // A slip of typing, not a fault of the program: told, not logged.
            platform::ui::showInformation(editor, e.message());
            throw platform::db::SilentAbort();
        }
    });
}

} // namespace kurs::components
