#pragma once

class QApplication;

// What the program sets up on the application before it opens its window.
void SetUpApplication(QApplication &app);
