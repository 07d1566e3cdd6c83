#pragma once
// The screen frame and the common aids of the screens: opening (AbreTela), focus colours
// (MudaFoco, EnterEx, ExitEx) and the Enter and arrow-key moves (NavegaCampos).
#include "platform/ui/Artwork.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SharedViews.h"

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>

class QKeyEvent;

namespace ds {
class DataSet;
}

namespace ui {

inline constexpr QSize kScreenSize{884, 664};

// A screen: a frameless, fixed-size dialog, centred, shown modally, freed when closed.
class Screen : public QDialog {
    Q_OBJECT
  public:
    explicit Screen(QWidget* parent = nullptr, const QSize& size = kScreenSize);
    ~Screen() override;

    // The background picture ("area" or "imgFundo") with the title and the marks painted in it.
    Picture* setBackground(const QString& name, const QString& title, Marks marks = Mark::Close);
    // The transparent close spot ("imgFechar" or "imgSair") over the painted close mark.
    Picture* setCloseSpot(const QString& name, const QString& hint);
    Picture* background() const { return background_; }
    // The title painted in the background: the screen's name as the user reads it.
    QString title() const { return title_; }

    // Enter and Down to the next control, Up to the previous (the screen's FormKeyDown).
    void setKeyNavigation(bool on) { keyNavigation_ = on; }
    // The focus colours hooked when the screen is shown (FormShow's MudaFoco).
    void setFocusColours(bool on) { focusColours_ = on; }

    // The close control: a row being typed is saved or dropped as the user answers (a row that
    // holds nothing typed or chosen is dropped without a word), then the screen's own clean-up,
    // then close (which frees the screen). A save that was refused keeps the screen open with
    // the typed values, and so does a save whose next step needs the screen.
    void closeScreen();

  protected:
    // What the close control resets before closing (filters on shared datasets and the like).
    virtual void cleanUp() {}
    // The dataset whose row the screen types, and the screen's save of it (which asks the save
    // question), for the close control.
    virtual ds::DataSet* typedRow() const { return nullptr; }
    virtual void saveTypedRow() {}
    // Whether the user typed or chose something for the row: a field differs from how the row
    // started, or a control holds typed text not yet written. Screens that keep a choice
    // beside the row (a picture file) add it.
    virtual bool rowTyped() const;
    // Called by a save whose follow-up goes on on the screen (grading a new sheet, choosing
    // the participants): a close that saved through it leaves the screen open on that step.
    void stayOpenForNextStep() { stayOpen_ = true; }
    // Runs once, the first time the screen is shown (after the focus colours are hooked).
    virtual void firstShow() {}
    // Sees every key before the focused control does; accepting the event keeps it from the control.
    virtual void formKeyDown(QKeyEvent* event);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Picture* background_ = nullptr;
    QString title_;
    bool keyNavigation_ = false;
    bool focusColours_ = false;
    bool filtering_ = false;
    bool shownOnce_ = false;
    bool stayOpen_ = false;
};

// Before a window holding a row being edited closes: a row with nothing typed (typed false) is
// dropped without a question; otherwise the save question is asked through save (the screen's
// own save, which asks it) and No drops the row. True when the window may close: nothing
// typed, stored, or dropped; false when the save was refused (a refusal that raises passes on).
bool leaveTypedRow(ds::DataSet* dataSet, bool typed, const std::function<void()>& save);
// Whether the row being edited differs from how it started, or a data-aware control below
// window holds typed text not yet written into its field (an open grid cell included).
bool holdsTypedValues(ds::DataSet* dataSet, QWidget* window);

// Centres a window on the primary screen.
void centreOnScreen(QWidget* window);

// Creates the screen, keeps it in its form variable and shows it modally; it frees itself
// when closed, so every opening makes a fresh screen. What the screen narrowed on the shared
// datasets is put back when it is left.
template <typename T, typename... Args> void AbreTela(QPointer<T>& formVariable, Args&&... args)
{
    const ViewsKept kept = keepSharedViews();
    formVariable = new T(std::forward<Args>(args)...);
    formVariable->setAttribute(Qt::WA_DeleteOnClose);
    dialogs().runModal(formVariable);
}

template <typename T, typename... Args> void AbreTela(Args&&... args)
{
    QPointer<T> formVariable;
    AbreTela(formVariable, std::forward<Args>(args)...);
}

// Creates the screen, shows it modally and releases it when the modal run returns, also when
// an error escapes from it; then puts back what it narrowed on the shared datasets.
template <typename T, typename... Args> void AbreTelaELibera(QPointer<T>& formVariable, Args&&... args)
{
    const ViewsKept kept = keepSharedViews();
    const auto liberar = qScopeGuard([&formVariable] {
        delete formVariable.data();
        formVariable = nullptr;
    });
    formVariable = new T(std::forward<Args>(args)...);
    dialogs().runModal(formVariable);
}

// Focus colours: every plain or data-aware edit and memo below the screen gets EnterEx and
// ExitEx as its enter and exit handlers, replacing those it had.
void MudaFoco(QWidget* screen);
void EnterEx(QWidget* control); // yellow background
void ExitEx(QWidget* control);  // back to the window colour
// Whether the control is one of the kinds the focus colours apply to.
bool takesFocusColours(QWidget* control);

// Enter and Down move the focus to the next control in tab order, Up to the previous. Returns
// true when it moved the focus; the key then is consumed, so that the control left is not
// changed by it (no line break in a memo, no other entry in a combo). Grids and open
// drop-down lists keep their own keys.
bool NavegaCampos(QWidget* screen, QKeyEvent* event);
// Moves the focus along the tab order of the window; false when there is nowhere to go.
bool moveFocus(QWidget* window, bool forward);

} // namespace ui
