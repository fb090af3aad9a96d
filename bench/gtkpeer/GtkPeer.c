/* The start-up peer of the editor's cost benchmark: the editor's main window
 * built with GTK3 as a typical desktop program would build it, so that the
 * editor's start-up time and memory can be set against a well-known toolkit
 * doing the same work. Same title and client size, a menu bar with File and
 * Help, a multi-line text view, and below it a panel with two buttons, an
 * image (33 x 33, drawn here) and a progress bar. Runs until closed.
 *
 *   vx_gtk_peer
 */
#include <gtk/gtk.h>

/* A 33 x 33 picture in the place of the editor's key icon: a gold disc on
 * a transparent ground, so the image goes through GTK's pixbuf path. */
static GdkPixbuf* KeyPicture(void) {
  const int size = 33;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size, size);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      guchar* p = pixels + y * stride + x * 4;
      const int dx = x - size / 2;
      const int dy = y - size / 2;
      const gboolean inside = dx * dx + dy * dy <= (size / 2) * (size / 2);
      p[0] = 0xD4;
      p[1] = 0xA0;
      p[2] = 0x17;
      p[3] = inside ? 0xFF : 0x00;
    }
  }
  return pixbuf;
}

static GtkWidget* Menu(GtkWidget* bar, const char* title, const char* const* items) {
  GtkWidget* menu = gtk_menu_new();
  for (const char* const* item = items; *item; ++item) {
    GtkWidget* entry = **item ? gtk_menu_item_new_with_mnemonic(*item) : gtk_separator_menu_item_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
  GtkWidget* top = gtk_menu_item_new_with_mnemonic(title);
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  return menu;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "..:: Vexlor Editor V1.0 ::..  ..:: By : Quorvan ::..");
  gtk_window_set_default_size(GTK_WINDOW(window), 584, 352);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window), column);

  GtkWidget* bar = gtk_menu_bar_new();
  static const char* const fileItems[] = {"_New", "_Open...", "_Save As...", "", "E_xit", NULL};
  static const char* const helpItems[] = {"_About...", NULL};
  Menu(bar, "_File", fileItems);
  Menu(bar, "_Help", helpItems);
  gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 0);

  GtkWidget* scroller = gtk_scrolled_window_new(NULL, NULL);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
  gtk_container_add(GTK_CONTAINER(scroller), gtk_text_view_new());
  gtk_box_pack_start(GTK_BOX(column), scroller, TRUE, TRUE, 0);

  GtkWidget* panel = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_container_set_border_width(GTK_CONTAINER(panel), 8);
  GtkWidget* group = gtk_frame_new(NULL);
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 16);
  gtk_container_set_border_width(GTK_CONTAINER(buttons), 6);
  gtk_box_pack_start(GTK_BOX(buttons), gtk_button_new_with_mnemonic("_Open"), FALSE, FALSE, 0);
  GdkPixbuf* picture = KeyPicture();
  gtk_box_pack_start(GTK_BOX(buttons), gtk_image_new_from_pixbuf(picture), FALSE, FALSE, 0);
  g_object_unref(picture);
  GtkWidget* save = gtk_button_new_with_mnemonic("_Save");
  gtk_widget_set_sensitive(save, FALSE);
  gtk_box_pack_start(GTK_BOX(buttons), save, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(group), buttons);
  gtk_box_pack_start(GTK_BOX(panel), group, FALSE, FALSE, 0);
  GtkWidget* progress = gtk_progress_bar_new();
  gtk_widget_set_valign(progress, GTK_ALIGN_CENTER);
  gtk_box_pack_start(GTK_BOX(panel), progress, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(column), panel, FALSE, FALSE, 0);

  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
