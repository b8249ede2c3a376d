#pragma once

#include "ui/frmMain1Design.h"

namespace trelvane {

// The design's names for the controls of the main window, the same for every front end.
// Window keeps its controls by id and hands one out as the type its toolkit has for it:
//   template <class T> T As(frmMain1Design::Id id) const;
// Types names those types: GroupBox, Gauge, Label, Edit, CheckBox.
template <class Window, class Types> class TfrmMain1Controls {
public:
    using Id = frmMain1Design::Id;

    typename Types::GroupBox GroupBox1() const {
        return Get<typename Types::GroupBox>(Id::GroupBox1);
    }
    typename Types::Gauge gPeak1() const { return Get<typename Types::Gauge>(Id::gPeak1); }
    typename Types::Label lblDispFile1() const {
        return Get<typename Types::Label>(Id::lblDispFile1);
    }
    typename Types::Label lblDispSpeed1() const {
        return Get<typename Types::Label>(Id::lblDispSpeed1);
    }
    typename Types::Label lblSpeed1() const { return Get<typename Types::Label>(Id::lblSpeed1); }
    typename Types::Label lblDispMaxPeak1() const {
        return Get<typename Types::Label>(Id::lblDispMaxPeak1);
    }
    typename Types::Label lblMaxPeak1() const {
        return Get<typename Types::Label>(Id::lblMaxPeak1);
    }
    typename Types::Label lblDispFileSize1() const {
        return Get<typename Types::Label>(Id::lblDispFileSize1);
    }
    typename Types::Label lblFileSize1() const {
        return Get<typename Types::Label>(Id::lblFileSize1);
    }
    typename Types::Edit edtFile1() const { return Get<typename Types::Edit>(Id::edtFile1); }
    typename Types::CheckBox chkShowBytes1() const {
        return Get<typename Types::CheckBox>(Id::chkShowBytes1);
    }

    // The label that shows one of the monitor's values.
    typename Types::Label ValueLabel(TValueLabel label) const {
        return Get<typename Types::Label>(frmMain1Design::ControlOf(label));
    }

protected:
    TfrmMain1Controls() = default;
    ~TfrmMain1Controls() = default;

private:
    template <class T> T Get(Id id) const {
        return static_cast<const Window*>(this)->template As<T>(id);
    }
};

} // namespace trelvane
