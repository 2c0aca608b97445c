/*
 * Defines the hooks; they start out empty until another library assigns them.
 */
#include "kurs/accounting/core/Kancalar.h"

#include <QWidget>

namespace kurs::accounting {

std::function<bool(QWidget*)> CariAramaGoster;
std::function<bool(QWidget*)> StokAramaGoster;
std::function<std::unique_ptr<QWidget>(QWidget*)> FaturaBaglamiOlustur;

} // namespace kurs::accounting
