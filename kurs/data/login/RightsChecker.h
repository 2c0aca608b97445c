#pragma once
// The right check that the data-set rules ask before a row is added, changed
// or deleted. The user-rights part of the program installs the real checker;
// until then every right is granted.
#include <QString>

namespace kurs::data {

// Kinds of the right check, as the rules pass them.
enum YetkiTuru : int { YetkiEkle = 1, YetkiSil = 2, YetkiDuzenle = 3 };

class RightsChecker {
  public:
    virtual ~RightsChecker() = default;
    // Whether the user holds the right key.
    virtual bool YetkiVarMi(const QString& key) = 0;
    // Whether the user may do the kind of work the key guards; a refusal is
    // told to the user here, so the rule only aborts.
    virtual bool YetkiKontrol(int kind, const QString& key) = 0;
};

// Grants everything.
class AllRightsGranted : public RightsChecker {
  public:
    bool YetkiVarMi(const QString&) override { return true; }
    bool YetkiKontrol(int, const QString&) override { return true; }
};

// The installed checker; one that grants everything unless another was installed.
RightsChecker& rightsChecker();
// Installs a checker (nullptr: back to granting everything); returns the previous one.
RightsChecker* setRightsChecker(RightsChecker* checker);

} // namespace kurs::data
