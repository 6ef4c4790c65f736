#include "app/ToolkitShutdown.h"

#include <wx/defs.h>

#ifdef __WXGTK3__

#include <gtk/gtk.h>
#include <wx/module.h>

namespace
{
// The framework keeps its modules in a list that only modules can see.
class ModuleList : public wxModule
{
public:
    static wxModule* FindKindOf(const wxClassInfo& kind)
    {
        for (wxModule* module : ms_modules)
        {
            if (module->IsKindOf(&kind))
                return module;
        }
        return nullptr;
    }
};
} // namespace

void LeaveUnusedToolkitSettingsAlone()
{
    // GTK sets up the class with the first settings object, or earlier for the
    // first widget class; either way the module's clean-up then has work to do.
    if (g_type_class_peek(GTK_TYPE_SETTINGS) != nullptr)
        return;
    const wxClassInfo* kind = wxClassInfo::FindClass("wxSystemSettingsModule");
    if (kind == nullptr)
        return;
    if (wxModule* module = ModuleList::FindKindOf(*kind))
        wxModule::UnregisterModule(module);
}

#else

void LeaveUnusedToolkitSettingsAlone() {}

#endif
