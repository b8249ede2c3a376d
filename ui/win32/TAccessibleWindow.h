#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <windows.h>

#include <oleacc.h>

namespace trelvane {

// What a screen reader learns of one of the program's windows. What the window does not say
// itself comes from the object Windows makes for the window's class. A client may keep the
// object after the window has gone: once disconnected, every call fails with
// RPC_E_DISCONNECTED, as a call on a vanished server does.
class TAccessibleWindow final : public IAccessible {
public:
    // Disconnects the object and gives up the owner's reference.
    struct TDisconnect {
        void operator()(TAccessibleWindow* object) const;
    };
    using TOwner = std::unique_ptr<TAccessibleWindow, TDisconnect>;

    // Nothing when Windows makes no standard object for the window.
    static TOwner Create(HWND window);

    // What the window says itself; what is not set comes from the standard object.
    void SetRole(long role) { role_ = role; }
    void SetValue(std::wstring value) { value_ = std::move(value); }
    void SetDescription(std::wstring description) { description_ = std::move(description); }
    // The states in mask are states, whatever the standard object says of them.
    void SetStates(long mask, long states) {
        stateMask_ = mask;
        states_ = states;
    }
    void SetKeyboardShortcut(std::wstring shortcut) { shortcut_ = std::move(shortcut); }
    // An action that is set makes accDoDefaultAction post WindowMessage::DefaultAction: the
    // action runs in the window's own procedure, under the frame's guard, after the client's
    // call has returned, so that nothing it shows can hold the client.
    void SetDefaultAction(std::wstring action) { defaultAction_ = std::move(action); }

    // Answers WM_GETOBJECT for OBJID_CLIENT with object, made for window on first use and
    // brought up to date by describe(object). Nothing for other objects, or when Windows makes
    // no standard object: the system's own answer serves then.
    template <class TDescribe>
    static std::optional<LRESULT> AnswerClient(TOwner& object, HWND window, WPARAM wParam,
                                               LPARAM lParam, TDescribe&& describe) {
        if (static_cast<LONG>(lParam) != OBJID_CLIENT) {
            return std::nullopt;
        }
        if (!object) {
            object = Create(window);
        }
        if (!object) {
            return std::nullopt;
        }
        describe(*object);
        return object->Answer(wParam);
    }

    // What a window of the program's own that speaks for itself does with message: answers
    // WM_GETOBJECT as AnswerClient does, and lets the object go with the window on
    // WM_NCDESTROY. Nothing for every other message, which the window then handles itself.
    template <class TDescribe>
    static std::optional<LRESULT> AnswerMessage(TOwner& object, HWND window, UINT message,
                                                WPARAM wParam, LPARAM lParam,
                                                TDescribe&& describe) {
        if (message == WM_NCDESTROY) {
            object.reset();
        } else if (message == WM_GETOBJECT) {
            return AnswerClient(object, window, wParam, lParam, describe);
        }
        return std::nullopt;
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID id, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch: no type information; clients use the IAccessible methods.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* arguments,
                        VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override;

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** parent) override;
    STDMETHODIMP get_accChildCount(long* count) override;
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    STDMETHODIMP get_accFocus(VARIANT* child) override;
    STDMETHODIMP get_accSelection(VARIANT* children) override;
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    STDMETHODIMP accSelect(long flags, VARIANT child) override;
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height,
                             VARIANT child) override;
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
    STDMETHODIMP accHitTest(long left, long top, VARIANT* child) override;
    STDMETHODIMP accDoDefaultAction(VARIANT child) override;
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override;
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;

private:
    TAccessibleWindow(HWND window, IAccessible* standard);
    LRESULT Answer(WPARAM wParam);
    ~TAccessibleWindow();
    // Releases the standard object; from now on every call fails.
    void Disconnect();
    HRESULT Connected() const;

    LONG references_ = 1;
    HWND window_;
    IAccessible* standard_;
    std::optional<long> role_;
    std::optional<std::wstring> value_;
    std::optional<std::wstring> description_;
    long stateMask_ = 0;
    long states_ = 0;
    std::optional<std::wstring> shortcut_;
    std::optional<std::wstring> defaultAction_;
};

} // namespace trelvane
