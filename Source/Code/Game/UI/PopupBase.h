#pragma once

#include "Code/Game/UI/ScreenBase.h"

#include <memory>
#include <string>

namespace Axle {

/// What every popup with data is opened with: two texts, each a key or "~" and a text shown as it stands, and how
/// the covered screen keeps its selection. Each popup with data derives its own.
class PopupData {
public:
    PopupData(std::string title, std::string body) : m_title(std::move(title)), m_body(std::move(body)) {}
    virtual ~PopupData() = default;

    std::string m_title;
    std::string m_body;
    UIElement::FocusMethod m_focusMethod = UIElement::FocusMethod::LastItem;
};

/// A screen that sits above the others until it closes. Opened and closed only through the screen manager.
class PopupBase : public ScreenBase {
public:
    AXLE_FIELDS()
    AXLE_METHODS(ClosePopup)

    /// Asks the screen manager to close this popup; nothing unless it is on top.
    void ClosePopup();
};

/// The part of a typed popup that content sets: the title and body texts that the data fills.
class DataPopupBase : public PopupBase {
public:
    AXLE_FIELDS(m_titleText, m_bodyText)

    /// Keeps the data when it is of the popup's type, puts its texts in place and hands it on.
    void OnRefreshContent(const std::any& parameter) override;
    /// Closes, then follows the popup's own back-key type: popups that must only close carry None.
    bool OnBackButton() override;

protected:
    /// For popups that compose their texts from the data.
    Ref<UI::Text> TitleText() const { return m_titleText; }
    Ref<UI::Text> BodyText() const { return m_bodyText; }
    /// The data when it is of the popup's type, else null.
    virtual bool AcceptData(const std::shared_ptr<PopupData>& data) = 0;
    virtual void DataReceived() = 0;

private:
    Ref<UI::Text> m_titleText;
    Ref<UI::Text> m_bodyText;
};

/// A popup that receives a T (a PopupData), passed to OpenPopupWith as a std::shared_ptr.
template <class T>
class PopupWithData : public DataPopupBase {
public:
    const std::shared_ptr<T>& Data() const { return m_popupData; }

protected:
    /// Called after the texts are in place; not without data.
    virtual void OnPopupDataRecieved(T& /*popupData*/) {}

private:
    bool AcceptData(const std::shared_ptr<PopupData>& data) final {
        m_popupData = std::dynamic_pointer_cast<T>(data);
        return static_cast<bool>(m_popupData);
    }
    void DataReceived() final { OnPopupDataRecieved(*m_popupData); }

    std::shared_ptr<T> m_popupData;
};

} // namespace Axle
