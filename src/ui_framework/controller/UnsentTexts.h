#pragma once

#include <QString>

// What a person typed on an editor and left without sending or saving, kept until the next
// opening of the same editor for the same target (a topic's comment, a team's new post, the
// feedback page of one user), so that going back by the button, the back key or the edge swipe
// drops nothing. It is the way a comment bar that only hides keeps its text, for editors made
// anew at each opening. In memory, for the process's life; main thread.
namespace unsent_texts {

// Keeps the text for the editor and target the key names; an empty text forgets what was kept.
void keep(const QString& key, const QString& text);
// What was kept for the key, forgotten here: the editor that opens holds it from now on. Empty
// when nothing was kept.
QString take(const QString& key);

} // namespace unsent_texts
