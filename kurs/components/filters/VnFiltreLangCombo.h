#pragma once
// The list filter combo box: every item stands for one value (or a list of
// SQL literals) in `Values`. It needs nothing of the data layer, so the
// citizen-ID lookup library links it alone.
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include "kurs/components/filters/FiltreKodu.h"

namespace kurs::components {

class TVnFiltreLangCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE setAbout)
    Q_PROPERTY(QString F_FieldName READ F_FieldName WRITE setF_FieldName)
    Q_PROPERTY(int F_FilterType READ F_FilterTypeValue WRITE setF_FilterTypeValue)
    Q_PROPERTY(QStringList Values READ Values WRITE setValues)
    Q_PROPERTY(int F_ItemIndex READ F_ItemIndex WRITE setF_ItemIndex)
    Q_PROPERTY(QString F_FiltreGrubu READ F_FiltreGrubu WRITE setF_FiltreGrubu)

  public:
    explicit TVnFiltreLangCombo(QWidget* parent = nullptr);

    QString About() const { return QStringLiteral("s1.02"); }
    void setAbout(const QString&) {}
    Q_INVOKABLE QString GetTanim() const;

    QString F_FieldName() const { return m_ayar.F_FieldName; }
    void setF_FieldName(const QString& v) { m_ayar.F_FieldName = v; }
    TDateFilterType F_FilterType() const { return m_ayar.F_FilterType; }
    void setF_FilterType(TDateFilterType v) { m_ayar.F_FilterType = v; }
    QStringList Values() const { return m_ayar.Values; }
    void setValues(const QStringList& v) { m_ayar.Values = v; }
    QLabel* F_Label() const { return m_label; }
    void setF_Label(QLabel* label) { m_label = label; }
    int F_ItemIndex() const { return m_ayar.F_ItemIndex; }
    void setF_ItemIndex(int v) { m_ayar.F_ItemIndex = v; }
    QString F_FiltreGrubu() const { return m_ayar.F_FiltreGrubu; }
    void setF_FiltreGrubu(const QString& v) { m_ayar.F_FiltreGrubu = v; }
    const FiltreLangComboAyar& ayar() const { return m_ayar; }

    Q_INVOKABLE QString GetFilterCode(const QString& fieldName = QString(),
                                      const QString& group = QString()) const;
    // The `Values` line of the chosen item; empty when none is chosen.
    Q_INVOKABLE QString GetValue() const;
    // Chooses the item whose value equals the text; else the default index
    // when that is 0 or more, else no item.
    Q_INVOKABLE void SetValue(const QString& value, int defaultIndex);

  private:
    int F_FilterTypeValue() const { return m_ayar.F_FilterType; }
    void setF_FilterTypeValue(int v) { m_ayar.F_FilterType = TDateFilterType(v); }

    FiltreLangComboAyar m_ayar;
    QPointer<QLabel> m_label;
};

} // namespace kurs::components
