#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include <oleacc.h>

// A screen reader's side of MSAA: the objects it asks a window for, and their text.
namespace trelvane {

struct TRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};
using TAccessible = std::unique_ptr<IAccessible, TRelease>;

inline VARIANT Self() {
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

inline TAccessible ClientObject(HWND window) {
    void* object = nullptr;
    const HRESULT result = ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                        __uuidof(IAccessible), &object);
    EXPECT_EQ(result, S_OK);
    return TAccessible(SUCCEEDED(result) ? static_cast<IAccessible*>(object) : nullptr);
}

// A text property of the object itself; nothing when the call fails, "" when it has none.
template <class TGetter>
std::optional<std::wstring> TextProperty(IAccessible& object, TGetter getter) {
    BSTR text = nullptr;
    if (FAILED((object.*getter)(Self(), &text))) {
        return std::nullopt;
    }
    std::wstring copy = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : L"";
    ::SysFreeString(text);
    return copy;
}

} // namespace trelvane
