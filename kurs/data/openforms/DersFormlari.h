#pragma once
// What the course rules ask of the open group form ("K_GrupF") and the
// attendance form ("K_DevamsizlikF").
#include <QString>
#include <QtGlobal>

namespace kurs::data {

class GrupFormu {
  public:
    virtual ~GrupFormu() = default;
    // The student's enrolments, for the form's lesson grid.
    virtual void OgrenciDersleriniYukle(qint64 ogrenciKodu) = 0;
};

class DevamsizlikFormu {
  public:
    virtual ~DevamsizlikFormu() = default;
    // The attendance state of the current enrolment, and showing it.
    virtual QString DevamDurumBul() = 0;
    virtual void DevamDurumuYaz(const QString& metin) = 0;
};

} // namespace kurs::data
