/*
 * Fills the inherited yes-or-no popup with the translated terms and passes the callback on.
 */
#include "consent/AgreeAgeTermCanvas.h"

#include "ui/TextDataContainer.h"

void AgreeAgeTermCanvas::OpenAgreeAgeTerm(ResultCallback callback) {
    ShowUpPanel(TextDataContainer::GetText("age_term_title"),
                TextDataContainer::GetText("age_term_contents"), std::move(callback));
}
