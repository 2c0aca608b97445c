#pragma once
// Ways one money form opens another that lives in a library beside it. The
// library that knows every form sets them (MuhasebeKancalariniKur); each is
// empty until then, and a caller treats an empty one as "not available".
#include <functional>
#include <memory>

class QWidget;

namespace kurs::accounting {

// The account search dialog; true when the user chose an account
// (D_Genel->CariAra_Ds then stands on it).
extern std::function<bool(QWidget* parent)> CariAramaGoster;
// The stock search dialog of the invoice lines; true when the user chose an
// item (D_Genel->StokAra_Q then stands on it).
extern std::function<bool(QWidget* parent)> StokAramaGoster;
// An invoice form that is never shown: the invoice context while a list
// prints the chosen invoices one by one.
extern std::function<std::unique_ptr<QWidget>(QWidget* parent)> FaturaBaglamiOlustur;

} // namespace kurs::accounting
