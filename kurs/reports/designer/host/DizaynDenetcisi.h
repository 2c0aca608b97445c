#pragma once
// Joins the designer form and its property inspector: the selection feeds the
// inspector, a change made through it marks the design changed and redraws the
// stage; the choosers read the report service's catalogue and parameters; the
// label sheet and invoice settings hooks open their dialogs.
class QWidget;
class QString;

namespace kurs::reports {
class TVnRapor;
}

namespace kurs::reports::designer {

class TDizaynAnaF;
class TDizaynInspector;

// Puts an inspector into the form's panel and joins the two. The form owns it.
TDizaynInspector* denetciyiYerlestir(TDizaynAnaF& form);

// Sets the form's label sheet and invoice settings hooks to their dialogs.
void ayarDialoglariniBagla();

// Opens the designer with its inspector modally on the design file for the
// report service (may be null), as a report place's "design" does.
void denetciliDizaynAc(TVnRapor* servis, const QString& dosyaYolu, QWidget* parent = nullptr);

} // namespace kurs::reports::designer
